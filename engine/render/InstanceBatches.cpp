/*
 * Groups queued mesh instances so that each group takes one instanced draw call. Add queues
 * entries; Draw sorts them by mesh, and by material if asked, uploads all the model matrices in
 * that order, then walks the runs of equal keys. GlResources supplies each mesh's vertex array, to
 * which Draw attaches the matrices for the length of the call. Draw leaves the queue as sorted, so
 * it can be drawn again.
 */
#include "engine/render/InstanceBatches.h"

#include <algorithm>

#include "engine/render/GlResources.h"

namespace engine {

InstanceBatches::InstanceBatches(const GlApi& gl, GlResources& resources)
    : gl_(gl), resources_(resources) {
    gl_.GenBuffers(1, &buffer_);
}

InstanceBatches::~InstanceBatches() {
    if (buffer_) gl_.DeleteBuffers(1, &buffer_);
}

void InstanceBatches::Add(const MeshPtr& mesh, const Material* material, const glm::mat4& model) {
    // Only the address of the caller's mesh pointer is kept, so that pointer must stay alive and
    // in place until Draw is done.
    entries_.push_back({&mesh, material, model});
}

InstanceBatches::Drawn InstanceBatches::Draw(bool byMaterial,
                                             const std::function<void(const Material*)>& apply) {
    Drawn drawn;
    if (entries_.empty()) return drawn;
    auto key = [byMaterial](const Entry& e) {
        // Without byMaterial the material counts as null, so instances of one mesh merge whatever
        // their materials, and apply gets that of the first.
        return std::pair(e.mesh->get(), byMaterial ? e.material : nullptr);
    };
    std::stable_sort(entries_.begin(), entries_.end(),
                     [&](const Entry& a, const Entry& b) { return key(a) < key(b); });
    matrices_.clear();
    // Matrices are copied after the sort, so matrix i belongs to entry i and a run is one
    // contiguous range.
    for (const Entry& e : entries_) matrices_.push_back(e.model);
    gl_.BindBuffer(GL_ARRAY_BUFFER, buffer_);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(matrices_.size() * sizeof(glm::mat4)),
                   matrices_.data(), GL_STREAM_DRAW);

    std::size_t first = 0;
    while (first < entries_.size()) {
        std::size_t last = first + 1;
        while (last < entries_.size() && key(entries_[last]) == key(entries_[first])) ++last;
        apply(entries_[first].material);
        // MeshFor may upload, which unbinds the vertex array and binds another array buffer, so
        // both binds have to follow it.
        const GlResources::GpuMesh& gpu = resources_.MeshFor(*entries_[first].mesh);
        gl_.BindVertexArray(gpu.vao);
        gl_.BindBuffer(GL_ARRAY_BUFFER, buffer_);
        for (GLuint column = 0; column < 4; ++column) {
            const GLuint location = kModelAttribute + column;
            gl_.EnableVertexAttribArray(location);
            // A matrix attribute takes four vec4 slots. For a run starting at entry 2, column 1
            // begins at 2 * 64 + 16 = 144 bytes.
            gl_.VertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                                    reinterpret_cast<const void*>(first * sizeof(glm::mat4) +
                                                                  column * sizeof(glm::vec4)));
            // A divisor of 1 advances the matrix once per instance instead of once per vertex.
            gl_.VertexAttribDivisor(location, 1);
        }
        const auto count = static_cast<GLsizei>(last - first);
        gl_.DrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, count);
        for (GLuint column = 0; column < 4; ++column) {
            // The vertex array is cached and shared, so the matrix slots are switched off again
            // after the draw.
            gl_.VertexAttribDivisor(kModelAttribute + column, 0);
            gl_.DisableVertexAttribArray(kModelAttribute + column);
        }
        ++drawn.draws;
        // 36 indices drawn 10 times count as 12 * 10 = 120 triangles.
        drawn.triangles += gpu.indexCount / 3 * count;
        first = last;
    }
    gl_.BindVertexArray(0);
    return drawn;
}

}  // namespace engine
