/*
 * Caches GL copies of meshes and images, keyed by object address, and uploads them on demand.
 * MeshFor and TextureFor look up an entry, compare its weak owner with the object asked for, and
 * call the matching Upload when the entry is new or out of date. Textures are also checked against
 * the image version and the size limit. Collect sweeps out entries whose owner has expired, and
 * the destructor frees the rest, so the GL context must still be usable then.
 */
#include "engine/render/GlResources.h"

#include <algorithm>
#include <cstddef>

namespace engine {

namespace {

// Half the size each way, each texel the mean of the four it covers (an odd last row or
// column is dropped).
Image Halved(const Image& image) {
    // A side of 1 stays 1, while 5 becomes 2: columns 0 to 3 are read and column 4 is left out.
    Image half(std::max(1, image.Width() / 2), std::max(1, image.Height() / 2));
    const std::vector<std::uint8_t>& in = image.Pixels();
    std::vector<std::uint8_t>& out = half.MutablePixels();
    const auto w = static_cast<std::size_t>(image.Width());
    // When a side is a single texel the step to its neighbour is 0, so the same texel is counted
    // twice and nothing past the edge is read.
    const int dx = image.Width() > 1 ? 1 : 0, dy = image.Height() > 1 ? 1 : 0;
    for (int y = 0; y < half.Height(); ++y) {
        for (int x = 0; x < half.Width(); ++x) {
            const std::size_t x0 = static_cast<std::size_t>(x * 2),
                              y0 = static_cast<std::size_t>(y * 2);
            const std::size_t a = (y0 * w + x0) * 4, b = (y0 * w + x0 + dx) * 4,
                              c = ((y0 + dy) * w + x0) * 4, d = ((y0 + dy) * w + x0 + dx) * 4;
            const std::size_t o = (static_cast<std::size_t>(y) * half.Width() + x) * 4;
            // The sum is done in int, so four bytes cannot overflow, and the added 2 rounds to
            // nearest: a sum of 10 gives 12 / 4 = 3.
            for (std::size_t k = 0; k < 4; ++k)
                out[o + k] = static_cast<std::uint8_t>(
                    (in[a + k] + in[b + k] + in[c + k] + in[d + k] + 2) / 4);
        }
    }
    return half;
}

}  // namespace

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
    // White is held outside textures_, so the loop above has not deleted it already.
    gl_.DeleteTextures(1, &white_);
}

// The mesh must not be null, since a new entry dereferences it. The reference stays good while the
// mesh has an owner, because map entries do not move and Collect erases only expired ones.
const GlResources::GpuMesh& GlResources::MeshFor(const MeshPtr& mesh) {
    MeshEntry& entry = meshes_[mesh.get()];
    // A new entry has an empty owner, which counts as expired, so first use and a reused address
    // take the same path. Free skips the zero handles of a new entry.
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
    // The index buffer binding is stored in the vertex array object, so this has to come while
    // that object is bound.
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(std::uint32_t)),
                   mesh.Indices().data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    gl_.EnableVertexAttribArray(0);
    // Each pointer call records the buffer now bound to GL_ARRAY_BUFFER, so the vertex buffer must
    // stay bound through all of them.
    gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    gl_.EnableVertexAttribArray(1);
    gl_.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    gl_.EnableVertexAttribArray(2);
    gl_.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    // 3-6 are the instanced model matrix.
    gl_.EnableVertexAttribArray(kAmbientAttribute);
    gl_.VertexAttribPointer(kAmbientAttribute, 1, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(MeshVertex, ambient)));
    // Unbinding keeps later index buffer binds from changing this mesh's vertex array.
    gl_.BindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(mesh.Indices().size());
}

void GlResources::Free(GpuMesh& g) {
    if (g.vao) gl_.DeleteVertexArrays(1, &g.vao);
    if (g.vertexBuffer) gl_.DeleteBuffers(1, &g.vertexBuffer);
    if (g.indexBuffer) gl_.DeleteBuffers(1, &g.indexBuffer);
    // Clearing the handles makes a second Free harmless and leaves the entry ready for Upload.
    g = GpuMesh{};
}

GLuint GlResources::TextureFor(const ImagePtr& image, Sampling sampling) {
    if (!image || image->Width() <= 0 || image->Height() <= 0) return white_;
    // Filter and wrap modes belong to the texture object, so one image used with both samplings
    // gets two textures.
    TextureEntry& entry = textures_[TextureKey{image.get(), sampling}];
    const bool stale = entry.owner.expired() || entry.owner.lock() != image;
    // Clamped textures compare 0 with 0 here, so changing the limit re-uploads only repeating
    // ones.
    const int limit = sampling == Sampling::Repeat ? textureLimit_ : 0;
    if (stale || entry.version != image->Version() || entry.limit != limit) {
        entry.owner = image;
        Upload(entry, *image, sampling);
    }
    return entry.texture;
}

void GlResources::Upload(TextureEntry& entry, const Image& original, Sampling sampling) {
    const int limit = sampling == Sampling::Repeat ? textureLimit_ : 0;
    Image smaller;
    const Image* source = &original;
    // With a limit of 1024, 4096x1024 goes to 2048x512 and then 1024x256. The result can fall well
    // below the limit: 1500 becomes 750.
    while (limit > 0 && std::max(source->Width(), source->Height()) > limit) {
        // Halved builds a separate image before the assignment, so source may already point at
        // smaller.
        smaller = Halved(*source);
        source = &smaller;
    }
    const Image& image = *source;
    entry.limit = limit;
    // An existing texture name is kept and TexImage2D replaces its contents, so a changed image
    // does not leak its old texture.
    if (!entry.texture) gl_.GenTextures(1, &entry.texture);
    gl_.BindTexture(GL_TEXTURE_2D, entry.texture);
    // Rows are packed without padding. An alignment of 8 left set elsewhere would misread images
    // of odd width.
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows go up top row first, so texture row 0 is the image's top.
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.Width(), image.Height(), 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, image.Pixels().data());
    if (sampling == Sampling::Repeat) {
        // The smaller levels are computed from level 0, so this must follow the upload.
        gl_.GenerateMipmap(GL_TEXTURE_2D);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    } else {
        // No mipmaps are made on this path, and the default minifying filter needs them, so it has
        // to be replaced.
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The version comes from the original, since a halved copy has a counter of its own that
    // TextureFor never compares.
    entry.version = original.Version();
}

void GlResources::Collect() {
    // Often enough to keep memory flat, rarely enough to cost nothing.
    if (++framesSinceCollect_ < 120) return;
    // The first 119 calls return early and the 120th sweeps, then the count starts over.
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
