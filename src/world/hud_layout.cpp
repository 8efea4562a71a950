/*
 * Turns one frame's values, the layout settings and the picture sizes into a flat list of pieces
 * to draw, touching no texture or window itself. LayOutHudPictures makes a PieceList, hands it to
 * the helpers for keys, weapon and crosshair, and takes the finished list out at the end. The
 * order of the calls is the drawing order, so moving a call changes what covers what. Layout
 * points are fractions of the window, while sizes follow the scales held in the view.
 */
#include "world/hud_layout.h"

#include <algorithm>
#include <cmath>

#include "media/assets/hud_settings.h"

namespace {

// A side of 0 counts as not loaded, which also protects the divisions by picture sides below.
bool Loaded(sf::Vector2u size)
{
    return size.x > 0 && size.y > 0;
}

// Gathers pieces in the order they are added. It keeps only a reference to the view, so the view
// must outlive it.
class PieceList {
public:
    PieceList(const HudView& view) : view_(view) {}

    sf::Vector2f At(sf::Vector2f fraction) const
    {
        // A fraction of 0.5 in a window 1280 wide gives x = 640.
        return {static_cast<float>(view_.window.x) * fraction.x, static_cast<float>(view_.window.y) * fraction.y};
    }

    void Add(HudPiece piece) { pieces_.push_back(piece); }

    // A stretched picture covers the size the settings hold, else it follows the layout scale.
    void AddScreenPicture(HudPart part, int32_t index, sf::Vector2u size, sf::Vector2f fraction, bool stretch)
    {
        // Divides by the picture's sides, so callers test Loaded first. Stretched to 1280 x 720, a
        // 640 x 360 picture gets the scale 2, 2.
        const sf::Vector2f scale = stretch ? sf::Vector2f(view_.settingsSize.x / static_cast<float>(size.x),
                                                          view_.settingsSize.y / static_cast<float>(size.y))
                                           : sf::Vector2f(view_.scales.x, view_.scales.y);
        Add({part, index, {}, At(fraction), scale, {}});
    }

    // Hundreds, tens and ones of the value, drawn ones first so a digit covers its right neighbour
    // where the wide cells overlap. Columns left out move the rest by the columns' shift.
    void AddNumber(HudPart part, int32_t value, sf::Vector2f point, const HudNumberColumns& columns,
                   sf::Vector2u numbers, float size)
    {
        // Negative values, such as ammunition less a larger magazine, are drawn as 0.
        const int32_t v = std::max(value, 0);
        // The picture is a strip of 11 equal cells, with digit d in cell d. In a strip 1100 wide,
        // digit 7 starts at 700.
        const auto cell = static_cast<int32_t>(numbers.x / 11);
        // Makes the strip 200 units wide times `size`, whatever the picture's resolution. At size
        // 4 a cell is 800 / 11, about 73 units, against a step of 60, hence the overlap.
        const float f = 200.0f / static_cast<float>(numbers.x);
        const sf::Vector2f scale(size * f * view_.scales.x, size * f * view_.scales.y);
        // The first column drawn: 7 starts at column 2, 42 at 1, 142 at 0. Zero still shows one
        // digit, and 1234 shows only 234.
        const int32_t left = v >= 100 ? 0 : (v >= 10 ? 1 : 2);
        const float ui = view_.scales.ui;
        for (int32_t column = 2; column >= left; --column) {
            const int32_t digit = column == 0 ? (v / 100) % 10 : (column == 1 ? (v / 10) % 10 : v % 10);
            // With the health columns the leading digit stays almost in place: offset 68 for three
            // digits, 60 + 68 - 58 = 70 for two, 120 + 68 - 116 = 72 for one. The ammunition
            // columns have no shift, so there the ones digit stays put instead.
            const float x = point.x
                            + ui
                                  * (columns.step * static_cast<float>(column) + columns.offset
                                     - columns.shift * static_cast<float>(left));
            const float y = point.y + ui * columns.lift;
            Add({part, digit, {digit * cell, 0, cell, static_cast<int32_t>(numbers.y)}, {x, y}, scale, {}});
        }
    }

    // Moves the list out, so it must be the last call.
    std::vector<HudPiece> Take() { return std::move(pieces_); }

private:
    const HudView& view_;
    std::vector<HudPiece> pieces_;
};

// The frame of the foreground animation; -1 when the phase names none.
int32_t ForegroundIndex(float frame)
{
    // Written as a negated range test so that NaN is refused too. 3.9 gives frame 3, and 4.0 gives
    // none.
    if (!(frame >= 0.0f && frame < 4.0f))
        return -1;
    return static_cast<int32_t>(std::floor(frame));
}

void AddKeys(PieceList& list, const HudSettings& layout, const HudPictureSizes& sizes, const HudValues& values,
             const HudScales& scales)
{
    // Every key is cut to key 1's size, so a larger key picture is drawn only in part.
    if (!Loaded(sizes.keys[1]))
        return;
    const sf::IntRect rect(0, 0, static_cast<int32_t>(sizes.keys[1].x), static_cast<int32_t>(sizes.keys[1].y));
    for (int32_t n = 1; n <= 3; ++n)
        if (values.hasKey[n] && Loaded(sizes.keys[n]))
            list.Add({HudPart::Key, n, rect, list.At(layout.keyPositions[n]), {scales.x, scales.y}, {}});
}

// Needs a loaded numbers picture, because AddNumber divides by its width; the caller checks that
// and that there is a weapon.
void AddWeapon(PieceList& list, const HudSettings& layout, const HudPictureSizes& sizes, const HudValues& values,
               const HudScales& scales)
{
    if (!values.melee) {
        // With 30 rounds, 8 of them in the magazine, the layout's flag decides between showing 22
        // and 30.
        const int32_t ammo = values.ammo - (layout.ammoExcludesMagazine ? values.magazine : 0);
        list.AddNumber(HudPart::AmmoDigit, ammo, list.At(layout.ammoPosition), kAmmoColumns, sizes.numbers, 4.0f);
        if (values.magazineCapacity > 0) {
            sf::Vector2f point = list.At(layout.magazinePosition);
            // Tests the maximum, not the current count, so the magazine number does not jump when
            // the ammunition falls from 100 to 99.
            if (values.maxAmmo > 99)
                point.x -= 50.0f * scales.ui;
            list.AddNumber(HudPart::MagazineDigit, values.magazine, point, kMagazineColumns, sizes.numbers, 2.0f);
        }
    }
    // The icon when the weapon has one, else its ammunition; its longer side 64 layout units.
    const bool icon = sizes.weaponIcon.x > 0;
    const sf::Vector2u image = icon ? sizes.weaponIcon : sizes.ammoImage;
    if (!Loaded(image))
        return;
    // At a ui factor of 1 a 128 x 64 image gets the scale 0.5 and is drawn 64 x 32.
    const float scale = 64.0f * scales.ui / static_cast<float>(std::max(image.x, image.y));
    list.Add({HudPart::WeaponImage, icon ? 0 : 1, {}, list.At(layout.ammoIconPosition), {scale, scale}, {}});
}

void AddCrosshair(PieceList& list, const HudPictureSizes& sizes, const HudValues& values, const HudView& view)
{
    if (values.cameraControlled || !Loaded(sizes.crosshair))
        return;
    // The pick picture takes the crosshair's place and, unlike it, shows with no weapon in hand.
    const bool pickCase = values.usableInReach && values.showPickIcon;
    if (values.currentWeapon == -1 && !pickCase)
        return;
    if (pickCase && !Loaded(sizes.pick))
        return;
    const sf::Vector2u image = pickCase ? sizes.pick : sizes.crosshair;
    // Never enlarged; integer halves keep a thin cross on whole pixels.
    const float scale = std::min(view.scales.ui, 1.0f);
    list.Add({pickCase ? HudPart::Pick : HudPart::Crosshair,
              0,
              {},
              {static_cast<float>(view.window.x / 2), static_cast<float>(view.window.y / 2)},
              {scale, scale},
              {static_cast<float>(image.x / 2), static_cast<float>(image.y / 2)}});
}

}  // namespace

std::vector<HudPiece> LayOutHudPictures(const HudSettings& layout, const HudPictureSizes& sizes,
                                        const HudValues& values, const HudView& view)
{
    PieceList list(view);
    const HudScales& scales = view.scales;
    if (Loaded(sizes.background))
        list.AddScreenPicture(HudPart::Background, 0, sizes.background, layout.backgroundPosition,
                              layout.backgroundStretch);

    // The flashes use this as their area on screen. Both can appear in one frame, the pickup flash
    // on top.
    const sf::IntRect screen(0, 0, static_cast<int32_t>(view.window.x), static_cast<int32_t>(view.window.y));
    if (values.damageFlash)
        list.Add({HudPart::DamageFlash, 0, screen, {}, {1.0f, 1.0f}, {}});
    if (values.pickupFlash)
        list.Add({HudPart::PickupFlash, 0, screen, {}, {1.0f, 1.0f}, {}});

    // The index is tested before it is used, since -1 must not reach the arrays.
    const int32_t frame = ForegroundIndex(values.foregroundFrame);
    if (frame >= 0 && Loaded(sizes.foreground[frame]))
        list.AddScreenPicture(HudPart::Foreground, frame, sizes.foreground[frame], layout.foregroundPositions[frame],
                              layout.foregroundStretch);

    AddKeys(list, layout, sizes, values, scales);

    const bool digits = Loaded(sizes.numbers);
    const sf::Vector2f health = list.At(layout.healthPosition);
    if (digits)
        list.AddNumber(HudPart::HealthDigit, values.health, health, kHealthColumns, sizes.numbers, 4.0f);
    if (Loaded(sizes.healthIcon))
        list.Add(
            {HudPart::HealthIcon, 0, {}, {health.x, health.y + 10.0f * scales.ui}, {2 * scales.x, 2 * scales.y}, {}});

    // Hiding covers the number and the icon together.
    if (!layout.armourHiddenAtZero || values.armour > 0) {
        const sf::Vector2f armour = list.At(layout.armourPosition);
        if (digits)
            list.AddNumber(HudPart::ArmourDigit, values.armour, armour, kHealthColumns, sizes.numbers, 4.0f);
        if (Loaded(sizes.armourIcon))
            list.Add({HudPart::ArmourIcon,
                      0,
                      {},
                      {armour.x, armour.y + 10.0f * scales.ui},
                      {2 * scales.x, 2 * scales.y},
                      {}});
    }

    if (values.currentWeapon != -1 && digits)
        AddWeapon(list, layout, sizes, values, scales);
    AddCrosshair(list, sizes, values, view);
    return list.Take();
}

// Each cell of 64 world units is 3 units wide on the automap, which begins at 25. For x = 130.7:
// truncated 130, column 2, result 31. Truncating first keeps -0.5 in column 0, while -1 falls in
// column -1.
sf::Vector2f AutomapPlayerSquare(float x, float z)
{
    const float column = std::floor(std::trunc(x) / 64.0f);
    const float row = std::floor(std::trunc(z) / 64.0f);
    return {25.0f + 3.0f * column, 25.0f + 3.0f * row};
}
