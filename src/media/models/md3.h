#pragma once
// The vertex-animated model kind read from MD3 files: every surface stores its vertices once per
// frame, and the model builds the lists of a frame pair, blended or not, before it draws. A model
// of one frame draws from a static vertex buffer; an animated one from its mesh lists.
#include <cstdint>
#include <string>
#include <vector>

#include "media/models/md3_file.h"
#include "media/models/md3_frame.h"
#include "media/models/model.h"
#include "media/models/model_vertex_buffer.h"

class MD3 : public Model {
public:
    MD3();
    // The copy draws from the source's vertex buffer, which lives until the last of them is gone.
    MD3(const MD3& other);
    MD3& operator=(const MD3&) = delete;

    // A file that cannot hold what its header claims does not load and leaves a line in the log.
    bool Load(const std::string& path) override;
    void Draw(const sf::Texture* ignored) override;
    void DrawFrame(std::int32_t frameA, std::int32_t frameB, float t) override;
    void DrawOutline() override;
    void BuildFrame(std::int32_t frameA, std::int32_t frameB, float t) override;
    // Scales every frame and rebuilds the mesh lists at once.
    void ApplyScale(float factor) override;
    ModelFootprint GetFootprint(float scale, std::int32_t frameA, std::int32_t frameB, float t) override;
    float GetHeight() override;

    // Shows or hides the first mesh of exactly that name until the next DrawFrame.
    void SetSurfaceVisible(const std::string& name, bool visible);

    MD3Header header;
    std::vector<MD3Frame> frames;
    std::vector<MD3Tag> tags;
    // As read, with every frame's positions and normals decoded (positions scaled by ApplyScale).
    std::vector<MD3Surface> surfaces;
    std::vector<ModelMesh> meshes;  // one per surface, at the same index
    bool muzzleOn = false;
    std::int32_t muzzleIndex = 0;  // which of the three muzzle flash frames the "muzzle" surfaces show
    float muzzleTime = 0.0f;
    bool muzzleAsSprite = false;     // the flash is drawn as a sprite: the "muzzle" surfaces stay hidden
    ModelVertexBuffer vertexBuffer;  // made at the first draw of a one-frame model
    std::int32_t lastFrameA = -1;
    std::int32_t lastFrameB = -1;
    float lastT = -1.0f;

private:
    // The frame pair each mesh's lists hold; a hidden mesh keeps an older one until it shows.
    std::vector<MD3FramePair> builtPairs_;
    int FrameCount() const;  // of the first surface, by which frame numbers are checked
    void BuildSurface(std::size_t surface, const MD3FramePair& pair);
};
