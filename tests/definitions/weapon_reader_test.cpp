// The fields, placeholders, slots, pictures and re-reading of "Weapons.dat"; the rules it
// shares with the other block files are in block_file_readers_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "block_files.h"

namespace {

// WeaponFile's block with its own line 13 and melee flag (line 8).
std::string WeaponBlock(const std::string& header, const std::string& line13 = "1.5", const std::string& melee = "0")
{
    std::vector<std::string> body = WeaponFile::Body();
    body[13 - 2] = line13;
    body[8 - 2] = melee;
    return BlockText(header, body);
}

// Builds the message for a weapon that has none of its eight pictures. The digit follows the name
// directly, so "Rifle" gives Rifle0.png to Rifle7.png.
std::string AllFramesMissing(const std::string& name)
{
    std::string list;
    for (int i = 0; i < 8; ++i)
        list += (i ? ", " : "") + name + std::to_string(i) + ".png";
    return "Weapon \"" + name + "\": frame images missing under Sprites/Weapons/: " + list + "\n";
}

// The tests write no weapon pictures, so each real weapon ends up with eight empty frames and the
// message from AllFramesMissing. The list comes from the base class, while game_ receives the
// count.
class WeaponReaderTest : public DefinitionListTest<WeaponInfo, WeaponList> {
protected:
    void Read(const std::string& text)
    {
        WriteData("Weapons.dat", text);
        LoadWeaponInfos(list_, game_);
    }

    GameInfo game_;
};

TEST_F(WeaponReaderTest, ReadsEveryLineOfABlock)
{
    Read(WeaponBlock("Rifle", "2.5 500 1.25 0.5 10 0 3 1.5 0 300 20 30 40 12.5 99"));
    ASSERT_EQ(list_.size(), 1u);
    const WeaponInfo& rifle = *list_[0];
    EXPECT_FLOAT_EQ(rifle.offsetX, 5.0f);
    EXPECT_FLOAT_EQ(rifle.offsetY, -7.0f);
    EXPECT_EQ(rifle.maxAmmo, 90);
    EXPECT_EQ(rifle.damage, 12);
    EXPECT_FLOAT_EQ(rifle.explosion, 3.0f);
    EXPECT_EQ(rifle.fireRate, 8);
    EXPECT_EQ(rifle.pellets, 2);
    EXPECT_FALSE(rifle.melee);
    EXPECT_TRUE(rifle.projectileWeapon);
    EXPECT_EQ(rifle.magazine, 6);
    EXPECT_EQ(rifle.reloadRate, 20);
    EXPECT_EQ(rifle.ammo, 30);
    EXPECT_FLOAT_EQ(rifle.pictureScale, 2.5f);
    EXPECT_FLOAT_EQ(rifle.projectileSpeed, 500.0f);
    EXPECT_FLOAT_EQ(rifle.recoil, 1.25f);
    EXPECT_FLOAT_EQ(rifle.spread, 0.5f);
    EXPECT_FLOAT_EQ(rifle.recoilRecovery, 10.0f);
    EXPECT_FALSE(rifle.unlitProjectile);
    EXPECT_EQ(rifle.damageSpread, 3);
    EXPECT_FLOAT_EQ(rifle.rangeFactor, 1.5f);
    EXPECT_FALSE(rifle.flash);
    // 300 is 256 + 44, so red keeps 44.
    EXPECT_EQ(rifle.flashColour, sf::Color(44, 20, 30, 40));  // each word's low 8 bits
    EXPECT_FLOAT_EQ(rifle.projectileSize, 12.5f);
    EXPECT_EQ(game_.weaponCount, 1);
    // The message about missing frames comes after the line with the count, not next to the
    // weapon's own line.
    EXPECT_EQ(LogText(), "[Loading weapons]\nWeapon \"Rifle\" was loaded successfully\nLoaded 1 weapon infos!\n"
                             + AllFramesMissing("Rifle"));
}

// Line 13 with 10 words ignores words 10 on: the colour stays the default (no tint for melee)
// and the projectile size 8; with 14 words both come from the line.
TEST_F(WeaponReaderTest, LineThirteenColourNeedsAllFourWords)
{
    struct Case {
        std::string line13;
        std::string melee;
        sf::Color colour;
        float size;
    };
    // Without a full colour the tint is white with alpha 50, or alpha 0 for a melee weapon. The
    // fourth case has exactly 13 words, so it sets the colour but keeps size 8; the fifth adds a
    // fourteenth word and gets size 6.
    const std::vector<Case> cases = {
        {"1 384 0 0 20 1 -1 1 1 10", "0", sf::Color(255, 255, 255, 50), 8.0f},
        {"1 384 0 0 20 1 -1 1 1 10", "1", sf::Color(255, 255, 255, 0), 8.0f},
        {"1", "1", sf::Color(255, 255, 255, 0), 8.0f},
        {"1 384 0 0 20 1 -1 1 1 10 20 30 40", "1", sf::Color(10, 20, 30, 40), 8.0f},
        {"1 384 0 0 20 1 -1 1 1 10 20 30 40 6", "0", sf::Color(10, 20, 30, 40), 6.0f},
    };
    std::string file;
    for (std::size_t i = 0; i < cases.size(); ++i)
        file += WeaponBlock("Gun" + std::string(1, char('A' + i)), cases[i].line13, cases[i].melee);
    Read(file);
    ASSERT_EQ(list_.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(list_[i]->flashColour, cases[i].colour) << cases[i].line13;
        EXPECT_FLOAT_EQ(list_[i]->projectileSize, cases[i].size) << cases[i].line13;
        EXPECT_FLOAT_EQ(list_[i]->pictureScale, 1.0f);
    }
    EXPECT_FLOAT_EQ(list_[2]->projectileSpeed, 384.0f);
    EXPECT_EQ(list_[2]->damageSpread, -1);
    EXPECT_FLOAT_EQ(list_[2]->recoilRecovery, 20.0f);
}

TEST_F(WeaponReaderTest, ColourWordsThatAreNoNumbersReadAsZeroLoggedInWordOrder)
{
    Read(WeaponBlock("Gun", "1 384 0 0 20 1 -1 1 1 r g b a"));
    ASSERT_EQ(list_.size(), 1u);
    // Words that are present but unreadable still count as a colour: the result is all zeros, not
    // the default tint.
    EXPECT_EQ(list_[0]->flashColour, sf::Color(0, 0, 0, 0));
    // The four messages are searched for as one unbroken text, which checks their order too. C++
    // leaves the evaluation order of function arguments open, so reading the words inside a single
    // call would not guarantee it.
    std::string expected;
    for (const char* word : {"r", "g", "b", "a"})
        expected += "Weapon \"Gun\": line 13 \"" + std::string(word) + "\" is not a number; read as 0\n";
    EXPECT_NE(LogText().find(expected), std::string::npos) << LogText();
}

TEST_F(WeaponReaderTest, PlaceholderKeepsItsSlotWithoutAssets)
{
    Read(WeaponBlock("Rifle") + WeaponBlock("None") + WeaponBlock("Pistol"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Rifle", "None", "Pistol"}));
    // The placeholder counts as a weapon, so those after it keep their numbers: Pistol stays at
    // index 2.
    EXPECT_EQ(game_.weaponCount, 3);
    const WeaponInfo& none = *list_[1];
    EXPECT_TRUE(none.frameTextures.empty());
    EXPECT_TRUE(none.emissiveFrameTextures.empty());
    // The block of a placeholder is still read in full; only its pictures and its "was loaded"
    // line are left out.
    EXPECT_EQ(none.damage, 12);
    EXPECT_EQ(list_[0]->frameTextures.size(), 8u);
    const std::string log = LogText();
    EXPECT_NE(log.find("Loaded 3 weapon infos!\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("\"None\" was loaded"), std::string::npos) << log;
    EXPECT_NE(log.find("\"Pistol\" was loaded successfully"), std::string::npos) << log;
}

// A header holding "None" in a longer word is skipped like an empty line; a comment keeps the
// space before it in the name, and a name ending in a digit runs into the frame number.
TEST_F(WeaponReaderTest, HeaderRules)
{
    // "NoneSuch" stands here without a body. If it opened a block, the lines after it would be
    // taken as its fields and "Big Gun" would be missing from the list.
    Read("NoneSuch\n\n" + WeaponBlock("Big Gun // the first") + WeaponBlock("Gun2"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Big Gun ", "Gun2"}));
    const std::string log = LogText();
    EXPECT_NE(log.find("Weapon \"Big Gun \": frame images missing under Sprites/Weapons/: Big Gun 0.png"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find(AllFramesMissing("Gun2")), std::string::npos) << log;
    EXPECT_NE(log.find("Gun20.png, Gun21.png"), std::string::npos) << log;
}

// The block itself and its log line: block_file_readers_test.cpp.
TEST_F(WeaponReaderTest, BlockCutShortByTheFileEndIsNotCounted)
{
    std::string lastWithoutLineFeed = WeaponBlock("Pistol");
    // Takes off nothing but the final line feed. All 13 lines are still there, yet a last line
    // ended by the end of the file leaves the block incomplete.
    lastWithoutLineFeed.pop_back();
    Read(WeaponBlock("Rifle") + lastWithoutLineFeed);
    EXPECT_EQ(game_.weaponCount, 1);
    EXPECT_NE(LogText().find("Loaded 1 weapon infos!\n"), std::string::npos) << LogText();
}

TEST_F(WeaponReaderTest, MissingFileLeavesNoWeapons)
{
    // Starts from a count other than 0 to show that a missing file resets it and does not just
    // leave it alone.
    game_.weaponCount = 5;
    LoadWeaponInfos(list_, game_);
    EXPECT_EQ(game_.weaponCount, 0);
}

TEST_F(WeaponReaderTest, SlotsPastTheLastPlayerSlotAreRefused)
{
    std::string file;
    // Two blocks too many: reading stops at slot 1025, the first one that does not fit, so the
    // message names that one and not 1026. Placeholders fill the slots without any picture
    // lookups.
    for (int i = 0; i < 1026; ++i)
        file += WeaponBlock("None");
    Read(file);
    EXPECT_EQ(list_.size(), 1024u);
    EXPECT_EQ(game_.weaponCount, 1024);
    const std::string log = LogText();
    EXPECT_NE(log.find("Weapon \"None\": slot 1025 is past the player's 1024 weapon slots; it and the blocks after "
                       "it are not loaded\n"),
              std::string::npos);
    EXPECT_NE(log.find("Loaded 1024 weapon infos!\n"), std::string::npos);
}

// The new-game re-read refreshes the combat numbers of the slots it finds and nothing else.
TEST_F(WeaponReaderTest, ReloadCopiesOnlyTheCombatNumbers)
{
    Read(WeaponBlock("Rifle") + WeaponBlock("None"));
    ASSERT_EQ(list_.size(), 2u);
    // Each field checked below has a new value here, so a copied field can be told from a kept
    // one: damage goes from 12 to 40, while the fire rate stays 8 although the file now says 3.
    WriteData("Weapons.dat", "Carbine\n1\n2\n-1\n40 9\n3\n4\n1\n0\n0\n5\n7\n0.5 700 2 3 4 0 8 2.5 0 1 2 3 4 9\n"
                                 + WeaponBlock("None") + WeaponBlock("Extra"));
    // Blocks are matched by slot, not by name: Carbine's numbers go to Rifle in slot 0. "Extra"
    // has no slot in the list and is not added.
    ReloadWeaponInfos(list_);
    ASSERT_EQ(list_.size(), 2u);
    const WeaponInfo& first = *list_[0];
    EXPECT_EQ(first.maxAmmo, -1);
    EXPECT_EQ(first.damage, 40);
    EXPECT_FLOAT_EQ(first.explosion, 9.0f);
    EXPECT_EQ(first.pellets, 4);
    // A value of 0 is copied like any other and does not mean that the old 6 is kept.
    EXPECT_EQ(first.magazine, 0);
    EXPECT_EQ(first.damageSpread, 8);
    EXPECT_FLOAT_EQ(first.projectileSpeed, 700.0f);
    EXPECT_FLOAT_EQ(first.recoil, 2.0f);
    EXPECT_FLOAT_EQ(first.spread, 3.0f);
    EXPECT_FLOAT_EQ(first.recoilRecovery, 4.0f);
    EXPECT_FLOAT_EQ(first.rangeFactor, 2.5f);
    // Kept from start-up.
    EXPECT_EQ(first.name, "Rifle");
    EXPECT_FLOAT_EQ(first.offsetX, 5.0f);
    EXPECT_EQ(first.fireRate, 8);
    EXPECT_EQ(first.reloadRate, 20);
    EXPECT_EQ(first.ammo, 30);
    EXPECT_TRUE(first.projectileWeapon);
    EXPECT_FALSE(first.melee);
    EXPECT_FLOAT_EQ(first.pictureScale, 1.5f);
    EXPECT_EQ(first.flashColour, sf::Color(255, 255, 255, 50));
    // The frames loaded under the old name remain, although the file now has another name in this
    // slot.
    EXPECT_EQ(first.frameTextures.size(), 8u);
    EXPECT_NE(LogText().find("[Reloading weapons]\n"), std::string::npos);
}

}  // namespace
