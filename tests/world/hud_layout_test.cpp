/*
 * Checks where the heads-up display puts its pictures, as plain data, with no window or texture
 * needed. LayOutHudPictures turns a layout, picture sizes, player values and a view into a list of
 * pieces, and the fixture holds those four inputs with working defaults. A test changes some of
 * them and asks for the pieces through Of, which picks one part and undoes the scale, or All,
 * which gives the list as it is. Both lay everything out afresh, so a change shows at the next
 * call but not in a list fetched earlier.
 */
#include "world/hud_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "media/assets/hud_settings.h"

namespace {

// One drawn piece: its index (the digit shown) and its place from a point, in layout units.
struct Seen {
    int32_t index;
    float x;
    float y;
};

// A 1920 x 1080 window (every scale 1.5) with the store's default layout and a 176-pixel digit
// strip (cells of 16, f = 200 / 176).
class HudLayoutTest : public testing::Test {
public:
    HudLayoutTest()
    {
        // Keys are numbered from 1, so entry 0 is a filler here and in the sizes and held flags.
        layout.keyPositions = {sf::Vector2f(), {0.965f, 0.01f}, {0.965f, 0.06f}, {0.965f, 0.11f}};
        // Positions are fractions of the window: 0.0125 * 1920 = 24 and 0.875 * 1080 = 945, the
        // health point below.
        layout.healthPosition = {0.0125f, 0.875f};
        layout.armourPosition = {0.2f, 0.875f};
        layout.ammoPosition = {0.8f, 0.875f};
        layout.magazinePosition = {0.74f, 0.875f};
        layout.ammoIconPosition = {0.945f, 0.9f};
        sizes.numbers = {176, 24};
        sizes.healthIcon = {16, 16};
        sizes.armourIcon = {16, 16};
        sizes.crosshair = {32, 32};
        sizes.pick = {24, 24};
        sizes.weaponIcon = {128, 32};
        sizes.ammoImage = {16, 16};
        values.health = 100;
        values.currentWeapon = 0;
        values.ammo = 7;
        values.magazine = 5;
        values.magazineCapacity = 10;
        values.maxAmmo = 99;
    }

    // The pieces of one part, with positions taken back to layout units from the point.
    std::vector<Seen> Of(HudPart part, sf::Vector2f point = {}) const
    {
        std::vector<Seen> seen;
        // Pieces keep the order the layout gave them, so the expected lists check the order of the
        // digits too.
        for (const HudPiece& piece : LayOutHudPictures(layout, sizes, values, view))
            if (piece.part == part)
                seen.push_back(
                    {piece.index, (piece.position.x - point.x) / kScale, (piece.position.y - point.y) / kScale});
        return seen;
    }
    std::vector<HudPiece> All() const { return LayOutHudPictures(layout, sizes, values, view); }

    // One layout unit is 1.5 pixels, so the window is 1920 / 1.5 = 1280 units wide and 1080 / 1.5
    // = 720 high.
    static constexpr float kScale = 1.5f;
    // These points repeat the constructor's fractions in pixels, such as 0.74 * 1920 = 1420.8 for
    // the magazine; change both together.
    const sf::Vector2f health{24.0f, 945.0f};
    const sf::Vector2f ammo{1536.0f, 945.0f};
    const sf::Vector2f magazine{1420.8f, 945.0f};
    HudSettings layout;
    HudPictureSizes sizes;
    HudValues values;
    HudView view{{1920, 1080}, {1920.0f, 1080.0f}, {kScale, kScale, kScale}};
};

void ExpectSeen(const std::vector<Seen>& seen, const std::vector<Seen>& expected, const std::string& name)
{
    // A failed ASSERT leaves just this function, which keeps the loop from reading past the
    // shorter list while the caller goes on to its next case.
    ASSERT_EQ(seen.size(), expected.size()) << name;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].index, expected[i].index) << name << " #" << i;
        EXPECT_NEAR(seen[i].x, expected[i].x, 1e-3) << name << " #" << i;
        EXPECT_NEAR(seen[i].y, expected[i].y, 1e-3) << name << " #" << i;
    }
}

// Digits come ones first; offsets are in layout units from the number's point.
TEST_F(HudLayoutTest, NumbersPlaceTheirColumnsByValue)
{
    struct Case {
        std::string name;
        // Changes the fixture through a reference to the base class, which is why the fixture's
        // members are public: a test class derived from it could not reach protected ones that
        // way.
        std::function<void(HudLayoutTest&)> set;
        HudPart part;
        std::vector<Seen> expected;
    };
    const auto setHealth = [](int32_t v) { return [v](HudLayoutTest& t) { t.values.health = v; }; };
    // Neighbouring columns are 60 units apart, and the start depends on how many digits there are:
    // the ones digit of health is at 72, 130 or 188 for one, two or three digits. Three is the
    // most shown, so 1234 loses its thousands and reads 234.
    const std::vector<Case> cases = {
        {"health 100", setHealth(100), HudPart::HealthDigit, {{0, 188, 0}, {0, 128, 0}, {1, 68, 0}}},
        {"health 42", setHealth(42), HudPart::HealthDigit, {{2, 130, 0}, {4, 70, 0}}},
        {"health 7", setHealth(7), HudPart::HealthDigit, {{7, 72, 0}}},
        {"health 1234", setHealth(1234), HudPart::HealthDigit, {{4, 188, 0}, {3, 128, 0}, {2, 68, 0}}},
        {"negative health shows 0", setHealth(-15), HudPart::HealthDigit, {{0, 72, 0}}},
        {"ammo 7", [](HudLayoutTest&) {}, HudPart::AmmoDigit, {{7, 120, 0}}},
        {"ammo 42", [](HudLayoutTest& t) { t.values.ammo = 42; }, HudPart::AmmoDigit, {{2, 120, 0}, {4, 60, 0}}},
        {"ammo without the magazine: 30 - 8",
         [](HudLayoutTest& t) {
             t.values.ammo = 30;
             t.values.magazine = 8;
             t.layout.ammoExcludesMagazine = true;
         },
         HudPart::AmmoDigit,
         {{2, 120, 0}, {2, 60, 0}}},
        {"ammo below the magazine shows 0",
         [](HudLayoutTest& t) {
             // The magazine still holds the fixture's 5, so 3 - 5 = -2 is what has to show as 0.
             t.values.ammo = 3;
             t.layout.ammoExcludesMagazine = true;
         },
         HudPart::AmmoDigit,
         {{0, 120, 0}}},
        {"magazine 5", [](HudLayoutTest&) {}, HudPart::MagazineDigit, {{5, 60, 40}}},
        {"magazine of maxAmmo 100 moves left",
         [](HudLayoutTest& t) { t.values.maxAmmo = 100; },
         HudPart::MagazineDigit,
         {{5, 10, 40}}},
        {"no magazine capacity", [](HudLayoutTest& t) { t.values.magazineCapacity = 0; }, HudPart::MagazineDigit, {}},
        {"melee: no ammo", [](HudLayoutTest& t) { t.values.melee = true; }, HudPart::AmmoDigit, {}},
        {"melee: no magazine", [](HudLayoutTest& t) { t.values.melee = true; }, HudPart::MagazineDigit, {}},
        {"no weapon", [](HudLayoutTest& t) { t.values.currentWeapon = -1; }, HudPart::AmmoDigit, {}},
    };
    for (const Case& c : cases) {
        HudLayoutTest& t = *this;
        // A case may change the values and this one layout flag, and both are put back after it. A
        // case that changes anything else would carry over into the ones after it.
        const HudValues saved = values;
        const bool excludes = layout.ammoExcludesMagazine;
        c.set(t);
        // Offsets are measured from the number's own point, so a case for another part needs its
        // point added here; as it stands, it would be measured from the magazine's.
        const sf::Vector2f point = c.part == HudPart::HealthDigit ? health
                                   : c.part == HudPart::AmmoDigit ? ammo
                                                                  : magazine;
        ExpectSeen(Of(c.part, point), c.expected, c.name);
        values = saved;
        layout.ammoExcludesMagazine = excludes;
    }
}

TEST_F(HudLayoutTest, DigitCellsAndScalesFollowTheStripWidth)
{
    const std::vector<HudPiece> pieces = All();
    for (const HudPiece& piece : pieces) {
        if (piece.part != HudPart::HealthDigit && piece.part != HudPart::MagazineDigit)
            continue;
        // The digit picks its cell in the strip: a 1 is cut from x = 16, a 5 from x = 80.
        EXPECT_EQ(piece.rect, sf::IntRect(piece.index * 16, 0, 16, 24));
        // Health digits are twice the size of magazine digits: 4 * 200 / 176 * 1.5 is about 6.82,
        // against 3.41.
        const float size = piece.part == HudPart::HealthDigit ? 4.0f : 2.0f;
        EXPECT_FLOAT_EQ(piece.scale.x, size * 200.0f / 176.0f * kScale);
        EXPECT_FLOAT_EQ(piece.scale.y, size * 200.0f / 176.0f * kScale);
    }
}

TEST_F(HudLayoutTest, ArmourKeysForegroundAndIcons)
{
    // Zero armour is hidden with the default layout: no number, no icon.
    EXPECT_TRUE(Of(HudPart::ArmourDigit).empty());
    EXPECT_TRUE(Of(HudPart::ArmourIcon).empty());
    layout.armourHiddenAtZero = false;
    // The point is 0.2 * 1920 = 384 across, and a single armour digit stands 72 units from it, as
    // a single health digit does.
    ExpectSeen(Of(HudPart::ArmourDigit, {384.0f, 945.0f}), {{0, 72, 0}}, "armour 0 shown");

    // Health icon 10 units below the point, twice the layout scale.
    const std::vector<HudPiece> pieces = All();
    const auto icon =
        std::find_if(pieces.begin(), pieces.end(), [](const HudPiece& p) { return p.part == HudPart::HealthIcon; });
    ASSERT_NE(icon, pieces.end());
    // 945 + 10 * 1.5 = 960 down, and a scale of 2 * 1.5 = 3.
    EXPECT_EQ(icon->position, sf::Vector2f(24.0f, 960.0f));
    EXPECT_EQ(icon->scale, sf::Vector2f(3.0f, 3.0f));

    // Foreground 2.7 shows frame 2; a phase outside 0 to 4 shows none.
    for (auto& size : sizes.foreground)
        size = {8, 8};
    values.foregroundFrame = 2.7f;
    ExpectSeen(Of(HudPart::Foreground), {{2, 0, 0}}, "foreground 2.7");
    // Cutting -0.5 to a whole number gives 0, a real frame, so the phase has to be checked before
    // it is cut.
    values.foregroundFrame = -0.5f;
    EXPECT_TRUE(Of(HudPart::Foreground).empty());

    // A key picture 2 larger than key 1 is cut to key 1's size; a key not held is not drawn.
    sizes.keys = {sf::Vector2u(), {16, 16}, {64, 48}, {16, 16}};
    values.hasKey = {false, false, true, false};
    const std::vector<HudPiece> keys = All();
    const auto key = std::find_if(keys.begin(), keys.end(), [](const HudPiece& p) { return p.part == HudPart::Key; });
    ASSERT_NE(key, keys.end());
    EXPECT_EQ(key->index, 2);
    EXPECT_EQ(key->rect, sf::IntRect(0, 0, 16, 16));
    EXPECT_NEAR(key->position.y, 0.06f * 1080.0f, 1e-3);
    EXPECT_EQ(std::count_if(keys.begin(), keys.end(), [](const HudPiece& p) { return p.part == HudPart::Key; }), 1);
    // Key 2 is still held and still has its picture; it goes because key 1's size, which sets the
    // cut, is now empty.
    sizes.keys[1] = {};  // without key 1 no key shows
    EXPECT_TRUE(Of(HudPart::Key).empty());
}

TEST_F(HudLayoutTest, WeaponImageAndItsFailures)
{
    // The icon, its longer side 64 layout units; a melee weapon still shows it.
    values.melee = true;
    std::vector<HudPiece> pieces = All();
    auto image =
        std::find_if(pieces.begin(), pieces.end(), [](const HudPiece& p) { return p.part == HudPart::WeaponImage; });
    ASSERT_NE(image, pieces.end());
    // Index 0 marks the weapon's icon and 1 the ammunition image.
    EXPECT_EQ(image->index, 0);
    // The icon is 128 wide, so the scale is 64 * 1.5 / 128 = 0.75.
    EXPECT_FLOAT_EQ(image->scale.x, 64.0f * kScale / 128.0f);
    EXPECT_EQ(
        std::count_if(pieces.begin(), pieces.end(), [](const HudPiece& p) { return p.part == HudPart::AmmoDigit; }), 0);

    // Without an icon the ammunition image.
    sizes.weaponIcon = {};
    // The point is 0.945 * 1920 = 1814.4 across and 0.9 * 1080 = 972 down.
    ExpectSeen(Of(HudPart::WeaponImage, {1814.4f, 972.0f}), {{1, 0, 0}}, "ammo image");
    // Neither (or no definition for the slot): no image, nothing divided by a zero side.
    sizes.ammoImage = {};
    EXPECT_TRUE(Of(HudPart::WeaponImage).empty());

    // Without the digit strip: health icon stays, numbers and the weapon image go.
    sizes.weaponIcon = {128, 32};
    // The icon has its size back, so what removes the weapon image below is the empty strip alone.
    sizes.numbers = {};
    pieces = All();
    for (const HudPiece& piece : pieces)
        EXPECT_TRUE(piece.part == HudPart::HealthIcon || piece.part == HudPart::Crosshair)
            << static_cast<int>(piece.part);
    EXPECT_EQ(Of(HudPart::HealthIcon).size(), 1u);
}

TEST_F(HudLayoutTest, CrosshairAndPick)
{
    // Centred on the integer halves, never enlarged.
    sizes.crosshair = {33, 31};
    std::vector<HudPiece> pieces = All();
    // The crosshair is expected last in the list, and the checks below rely on that by reading
    // back().
    ASSERT_EQ(pieces.back().part, HudPart::Crosshair);
    EXPECT_EQ(pieces.back().position, sf::Vector2f(960.0f, 540.0f));
    // Whole-number halves: 33 / 2 = 16 and 31 / 2 = 15.
    EXPECT_EQ(pieces.back().origin, sf::Vector2f(16.0f, 15.0f));
    EXPECT_EQ(pieces.back().scale, sf::Vector2f(1.0f, 1.0f));
    // The interface scale counts once it is below 1; at the fixture's 1.5 the crosshair stayed at
    // 1.
    view.scales.ui = 0.5f;
    EXPECT_EQ(All().back().scale, sf::Vector2f(0.5f, 0.5f));

    struct Case {
        int32_t weapon;
        bool usable;
        bool showPick;
        bool camera;
        bool pickLoaded;
        std::vector<HudPart> shown;
    };
    // With something usable in reach and the pick wanted, the pick replaces the crosshair, weapon
    // or not. If its picture is not loaded, nothing takes its place. Camera control hides both.
    const Case cases[] = {
        {0, false, true, false, true, {HudPart::Crosshair}},
        {-1, false, true, false, true, {}},
        {-1, true, true, false, true, {HudPart::Pick}},
        {0, true, false, false, true, {HudPart::Crosshair}},
        {0, true, true, false, false, {}},
        {0, false, true, true, true, {}},
    };
    // Each case sets all five inputs, so nothing needs restoring between cases.
    for (const Case& c : cases) {
        values.currentWeapon = c.weapon;
        values.usableInReach = c.usable;
        values.showPickIcon = c.showPick;
        values.cameraControlled = c.camera;
        sizes.pick = c.pickLoaded ? sf::Vector2u(24, 24) : sf::Vector2u();
        std::vector<HudPart> shown;
        for (const HudPiece& piece : All())
            if (piece.part == HudPart::Crosshair || piece.part == HudPart::Pick)
                shown.push_back(piece.part);
        // The message runs the five inputs together: 01100 is weapon 0, usable, pick wanted, no
        // camera, pick not loaded.
        EXPECT_EQ(shown, c.shown) << c.weapon << c.usable << c.showPick << c.camera << c.pickLoaded;
    }
}

TEST_F(HudLayoutTest, AutomapSquareCoversThePlayersCell)
{
    EXPECT_EQ(AutomapPlayerSquare(0.0f, 0.0f), sf::Vector2f(25.0f, 25.0f));
    // 130.9 is cut to 130, which lies in cell 2, and 25 + 2 * 3 = 31; 63.9 is still in cell 0.
    EXPECT_EQ(AutomapPlayerSquare(130.9f, 63.9f), sf::Vector2f(31.0f, 25.0f));
    // -0.5 is cut to 0 and stays in cell 0, while -64.5 becomes -64, cell -1, and 25 - 3 = 22.
    EXPECT_EQ(AutomapPlayerSquare(-0.5f, -64.5f), sf::Vector2f(25.0f, 22.0f));  // trunc, then floor
}

}  // namespace
