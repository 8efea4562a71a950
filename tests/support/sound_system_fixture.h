#pragma once
// A test fixture with the sound system started on loopback devices in a fresh working folder,
// which is the data folder, reading sounds from disk; closed again afterwards. Ids count from 1
// in every test.
#include <gtest/gtest.h>

#include <string>

#include "support/files.h"
#include "support/test_sounds.h"

class SoundSystemTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a tone file under the working folder and returns its absolute path.
    std::string WriteTone(const std::string& name, const TestTone& tone, TestSoundFormat format = TestSoundFormat::Wav);

    ScopedWorkDir workDir_;
    bool savedUsePack_ = false;
    std::string savedDataFolder_;
};
