#include "engine/render/GlResources.h"

#include <cstddef>

namespace engine {

GlResources::GlResources(const GlApi& gl) : gl_(gl) {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    gl_.GenTextures(1, &white_);
    gl_.BindTexture(GL_TEXTURE_2D, white_);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlResources::~GlResources() {
    for (auto& [key, entry] : meshes_) Free(entry.gpu);
    for (auto& [key, entry] : textures_) gl_.DeleteTextures(1, &entry.texture);
    gl_.DeleteTextures(1, &white_);
}

const GlResources::GpuMesh& GlResources::MeshFor(const MeshPtr& mesh) {
    MeshEntry& entry = meshes_[mesh.get()];
    if (entry.owner.expired() || entry.owner.lock() != mesh) {
        Free(entry.gpu);
        entry.owner = mesh;
        Upload(entry, *mesh);
    }
    return entry.gpu;
}

void GlResources::Upload(MeshEntry& entry, const Mesh& mesh) {
    GpuMesh& g = entry.gpu;
    gl_.GenVertexArrays(1, &g.vao);
    gl_.GenBuffers(1, &g.vertexBuffer);
    gl_.GenBuffers(1, &g.indexBuffer);
    gl_.BindVertexArray(g.vao);
    gl_.BindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
    gl_.BufferData(GL_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(MeshVertex)),
                   mesh.Vertices().data(), GL_STATIC_DRAW);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(std::uint32_t)),
                   mesh.Indices().data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    gl_.EnableVertexAttribArray(0);
    gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    gl_.EnableVertexAttribArray(1);
    gl_.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    gl_.EnableVertexAttribArray(2);
    gl_.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    gl_.BindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(mesh.Indices().size());
}

void GlResources::Free(GpuMesh& g) {
    if (g.vao) gl_.DeleteVertexArrays(1, &g.vao);
    if (g.vertexBuffer) gl_.DeleteBuffers(1, &g.vertexBuffer);
    if (g.indexBuffer) gl_.DeleteBuffers(1, &g.indexBuffer);
    g = GpuMesh{};
}

GLuint GlResources::TextureFor(const ImagePtr& image, Sampling sampling) {
    if (!image || image->Width() <= 0 || image->Height() <= 0) return white_;
    TextureEntry& entry = textures_[TextureKey{image.get(), sampling}];
    const bool stale = entry.owner.expired() || entry.owner.lock() != image;
    if (stale || entry.version != image->Version()) {
        entry.owner = image;
        Upload(entry, *image, sampling);
    }
    return entry.texture;
}

void GlResources::Upload(TextureEntry& entry, const Image& image, Sampling sampling) {
    if (!entry.texture) gl_.GenTextures(1, &entry.texture);
    gl_.BindTexture(GL_TEXTURE_2D, entry.texture);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows go up top row first, so texture row 0 is the image's top.
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.Width(), image.Height(), 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, image.Pixels().data());
    if (sampling == Sampling::Repeat) {
        gl_.GenerateMipmap(GL_TEXTURE_2D);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    } else {
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    entry.version = image.Version();
}

void GlResources::Collect() {
    // Often enough to keep memory flat, rarely enough to cost nothing.
    if (++framesSinceCollect_ < 120) return;
    framesSinceCollect_ = 0;
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.owner.expired()) {
            Free(it->second.gpu);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.owner.expired()) {
            gl_.DeleteTextures(1, &it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
