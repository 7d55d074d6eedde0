#pragma once
// GlResources: the GPU copies of meshes and images. Each is uploaded the first time it is
// drawn, an image again whenever its version changes, and freed some frames after its
// last owner let it go. Keys are addresses; the weak owner tells a freed-and-reused
// address from the object that was uploaded. Belongs to the Renderer and its context.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/GlApi.h"
#include "engine/render/Image.h"
#include "engine/render/Mesh.h"

namespace engine {

class GlResources {
public:
    struct GpuMesh {
        GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
        GLsizei indexCount = 0;
    };
    enum class Sampling {
        Repeat,
        Clamp
    };  // material textures repeat and mipmap; overlay images clamp

    // The vertex attribute of a mesh's baked ambient share (0-2: position, normal, uv).
    static constexpr GLuint kAmbientAttribute = 7;

    explicit GlResources(const GlApi& gl);
    ~GlResources();
    GlResources(const GlResources&) = delete;
    GlResources& operator=(const GlResources&) = delete;

    const GpuMesh& MeshFor(const MeshPtr& mesh);
    // The white texture for an empty or zero-sized image.
    GLuint TextureFor(const ImagePtr& image, Sampling sampling);
    // The largest repeating (material) texture kept, texels a side; bigger images go up
    // halved until they fit, and a change takes effect as each texture is next drawn.
    // 0: as made.
    void SetTextureLimit(int texels) { textureLimit_ = texels; }
    GLuint White() const { return white_; }

    // Frees what nobody holds any more; call once a frame.
    void Collect();
    std::size_t MeshCount() const { return meshes_.size(); }
    std::size_t TextureCount() const { return textures_.size(); }

private:
    struct MeshEntry {
        std::weak_ptr<const Mesh> owner;
        GpuMesh gpu;
    };
    struct TextureEntry {
        std::weak_ptr<const Image> owner;
        GLuint texture = 0;
        std::uint64_t version = 0;
        int limit = 0;  // the texture limit it went up under
    };
    struct TextureKey {
        const Image* image;
        Sampling sampling;
        bool operator==(const TextureKey&) const = default;
    };
    struct TextureKeyHash {
        std::size_t operator()(const TextureKey& k) const {
            return std::hash<const void*>()(k.image) ^ static_cast<std::size_t>(k.sampling);
        }
    };

    void Upload(MeshEntry& entry, const Mesh& mesh);
    void Free(GpuMesh& gpu);
    void Upload(TextureEntry& entry, const Image& image, Sampling sampling);

    const GlApi& gl_;
    GLuint white_ = 0;
    std::unordered_map<const Mesh*, MeshEntry> meshes_;
    std::unordered_map<TextureKey, TextureEntry, TextureKeyHash> textures_;
    int framesSinceCollect_ = 0;
    int textureLimit_ = 0;
};

}  // namespace engine
