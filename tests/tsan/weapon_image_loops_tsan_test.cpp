// The weapon picture loops under ThreadSanitizer: several threads decode and compress pictures
// from the pack (each through its own stream) and from disk, broken pictures among them, whose
// decoder messages go to the shared error stream. The pictures are small, so the loops are told
// that any work pays for the threads.
#include <gtest/gtest.h>
#include <omp.h>

#include <string>

#include "core/pack/data_pack.h"
#include "definitions/records/entity_info.h"
#include "definitions/weapons/weapon_image_loops.h"
#include "support/files.h"
#include "support/image_bytes.h"
#include "support/pack_writer.h"

namespace {

class WeaponImageLoopsTsan : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        omp_set_num_threads(4);
        PackWriter pack(0x3C);
        for (int i = 0; i < 8; ++i) {
            // Frames 6 and 7 are missing; emissive 3 is broken; sizes alternate compressible or not.
            const std::string stem = "Data/Sprites/Weapons/Gun" + std::to_string(i);
            if (i < 6)
                Add(pack, stem + ".png", PngBytes(i % 2 ? 96 : 66, 72, sf::Color(20 * i, 90, 200)));
            Add(pack, stem + "e.png", i == 3 ? std::string("\x89PNG broken") : PngBytes(68, 68, sf::Color(200, 9, 9)));
        }
        for (const char* name : {"ShotA", "ShotB", "ShotC"})
            Add(pack, std::string("Data/Sprites/Weapons/") + name + ".png", PngBytes(128, 68));
        Add(pack, "Data/Sprites/Weapons/ShotBe.png", "not a picture");
        pack.Write("Data.pak");
        gDataPack.LoadIndex("Data.pak");
        DataFolder = "Data/";
        UsePack = GetParam();
        info_.name = "Gun";
        info_.imageNames = {"ShotA", "ShotB", "ShotC", "ShotD"};
    }

    static void Add(PackWriter& pack, const std::string& path, const std::string& bytes)
    {
        pack.Add(path, bytes);
        WriteFileBytes(path, bytes);
    }

    ScopedWorkDir dir_;
    EntityInfo info_;
};

TEST_P(WeaponImageLoopsTsan, FramesAndStateImages)
{
    for (int round = 0; round < 3; ++round) {
        WeaponImageSlots frames;
        WeaponImageSlots emissive;
        LoadWeaponFrameImages(info_, true, frames, emissive, 0);
        ASSERT_EQ(frames.size(), 8u);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(frames[i].image != nullptr, i < 6) << i;
            EXPECT_EQ(frames[i].compressed, i < 6 && i % 2 == 1) << i;
            EXPECT_EQ(emissive[i].compressed, i != 3) << i;
        }

        LoadWeaponStateImages(info_, true, frames, emissive, 0);
        ASSERT_EQ(frames.size(), 4u);
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(frames[i].compressed) << i;
        EXPECT_EQ(frames[3].image, nullptr);
        EXPECT_EQ(emissive[1].image, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(DiskAndPack, WeaponImageLoopsTsan, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Pack" : "Disk"); });

}  // namespace
