// The pickup creators: the image each shows and how big, the "Models.dat" model each looks up and
// shares, and what each records.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "entities/factory/map_object_type.h"
#include "entities/object_creation_fixture.h"
#include "entities/pickup/pickup_kinds.h"

namespace {

// Adds to the store one weapon, with 12 rounds and a 40 x 20 frame, and four levels of each kind:
// health 10 to 40, armour 15 to 60. The base SetUp must run first, as it opens the store.
class PickupCreationTest : public ObjectCreationTest {
protected:
    void SetUp() override
    {
        ObjectCreationTest::SetUp();
        auto blaster = std::make_unique<WeaponInfo>();
        blaster->name = "Blaster";
        blaster->ammo = 12;
        blaster->frameTextures.push_back(std::make_unique<Texture>());
        ASSERT_TRUE(blaster->frameTextures[0]->create(40, 20));
        store->weapons.push_back(std::move(blaster));
        for (int32_t level = 0; level < 4; ++level) {
            store->healthLevels.emplace_back(10 * (level + 1));
            store->armourLevels.emplace_back(15 * (level + 1));
        }
    }

    ModelInfo& Entry(std::map<std::string, ModelInfo>& table, const std::string& key, const std::string& file)
    {
        // Indexing the map adds the entry if the key is new, so one call both creates and fills
        // it.
        ModelInfo& entry = table[key];
        entry.modelName = file;
        return entry;
    }

    // The quad's width and height, from its corners.
    static sf::Vector2f QuadSize(const Pickup& pickup)
    {
        // The bounds start at 0, so a quad without corners measures 0 x 0. The size is right only
        // for quads that touch or straddle the origin.
        float left = 0, right = 0, low = 0, high = 0;
        for (const sf::Vector3f& p : pickup.quad->positions) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            low = std::min(low, p.y);
            high = std::max(high, p.y);
        }
        return {right - left, high - low};
    }
};

TEST_F(PickupCreationTest, HealthArmourAndKeysLookUpTheirNumberedModels)
{
    for (const char* file : {"medkit", "vest", "key"})
        WriteModel(file);
    Entry(store->itemModels, "Hp1", "medkit");
    Entry(store->itemModels, "Hp2", "none");
    Entry(store->itemModels, "Armour4", "vest");
    Entry(store->itemModels, "Key2", "key");

    // Indices count from 0 and the table's keys from 1: health 0 looks up "Hp1", armour 3
    // "Armour4" and key 1 "Key2".
    Pickup* hp = CreateHpPickup(*map, 0, 3, 96, -160);
    Pickup* armour = CreateArmourPickup(*map, 3, 4, 96, -160);
    Pickup* key = CreateKeyPickup(*map, 1, 5, 96, -160);
    Pickup* plain = CreateHpPickup(*map, 1, 6, 96, -160);
    ASSERT_TRUE(hp && armour && key && plain);
    // The model is loaded into the table entry's cache, and the pickup only points to it.
    EXPECT_EQ(hp->model, store->itemModels["Hp1"].cachedModel.get());
    EXPECT_EQ(armour->model, store->itemModels["Armour4"].cachedModel.get());
    EXPECT_EQ(key->model, store->itemModels["Key2"].cachedModel.get());
    // Without this the three comparisons above would also pass if both sides were null.
    for (const Pickup* made : {hp, armour, key})
        EXPECT_NE(made->model, nullptr);
    EXPECT_EQ(plain->model, nullptr) << "a \"none\" file keeps the sprite";
    EXPECT_EQ(CreateKeyPickup(*map, 3, 7, 96, -160), nullptr);

    // What each records, for saves and for what it gives.
    EXPECT_EQ(hp->spawnType, MapObjectType::kHp);
    EXPECT_EQ(armour->spawnType, MapObjectType::kArmour);
    EXPECT_EQ(key->spawnType, MapObjectType::kKey);
    EXPECT_EQ(armour->spawnIndex, 3);
    // Armour index 3 is the fourth level, 15 x 4 = 60. The value is what the pickup gives; the
    // index says which level it came from.
    EXPECT_EQ(static_cast<Armour*>(armour)->value, 60);
    EXPECT_EQ(static_cast<Armour*>(armour)->index, 3);
    EXPECT_EQ(static_cast<Key*>(key)->value, 1);
    EXPECT_EQ(armour->mapCode, 4);
    EXPECT_EQ(map->pickups.size(), 4u);
}

// The ammunition's entry is "a" plus the weapon's name, the weapon pickup's is "w" plus the name.
// Both entries name the file "Blaster", yet the files on disk are aBlaster and wBlaster, so the
// same letter is also put before the file name.
TEST_F(PickupCreationTest, AmmunitionSharesItsWeaponsModelAndTheWeaponPickupLoadsItsOwnFile)
{
    WriteModel("aBlaster");
    WriteModel("wBlaster");
    Entry(store->weaponModels, "aBlaster", "Blaster");
    Entry(store->weaponModels, "wBlaster", "Blaster");

    Pickup* first = CreateAmmoPickup(*map, 0, 0, 96, -160);
    Pickup* second = CreateAmmoPickup(*map, 0, 1, 160, -160);
    Pickup* weapon = CreateWeaponPickup(*map, 0, 2, 224, -160);
    ASSERT_TRUE(first && second && weapon);
    EXPECT_NE(first->model, nullptr);
    // The second pickup reuses the model the first one loaded.
    EXPECT_EQ(second->model, first->model);
    EXPECT_NE(weapon->model, nullptr);
    EXPECT_NE(weapon->model, first->model);

    EXPECT_EQ(first->spawnType, MapObjectType::kAmmo);
    // Ammunition carries the definition's amount, 12, while the weapon pickup below carries its
    // slot number, 0.
    EXPECT_EQ(static_cast<Ammo*>(first)->value, 12);
    EXPECT_EQ(weapon->spawnType, MapObjectType::kWeapon);
    EXPECT_EQ(static_cast<WeaponPickup*>(weapon)->value, 0);
    EXPECT_EQ(weapon->texture, store->weapons[0]->frameTextures[0].get());
}

TEST_F(PickupCreationTest, WidthAndQuadComeFromTheImageOrThePickupSize)
{
    WeaponInfo& blaster = *store->weapons[0];
    ASSERT_TRUE(blaster.ammoTexture.create(64, 64));
    ASSERT_TRUE(
        store->armourLevels[0].sprite.loadFromFile(std::string(STOREY_DEMO_DATA_DIR) + "/Sprites/Armour/Armour1.png"));
    ASSERT_EQ(store->armourLevels[0].sprite.getSize(), sf::Vector2u(32, 32));

    Pickup* ammo = CreateAmmoPickup(*map, 0, 0, 96, -160);
    ASSERT_NE(ammo, nullptr);
    // The width fits 64 / 3.5 = 18.29, and the quad's side fits 64 x 0.4 = 25.6 cut to 25. With
    // the picture scale at 2 the width doubles to 36.57.
    EXPECT_NEAR(ammo->width, 18.29f, 0.01f);
    EXPECT_EQ(QuadSize(*ammo), sf::Vector2f(25, 25));
    blaster.pictureScale = 2.0f;
    EXPECT_NEAR(CreateAmmoPickup(*map, 0, 0, 96, -160)->width, 36.57f, 0.01f);

    Pickup* armour = CreateArmourPickup(*map, 0, 0, 96, -160);
    ASSERT_NE(armour, nullptr);
    // By the same measure 32 pixels would give only 9.14, so the lower limit of 12 applies. The
    // quad's 12 has another origin: 32 x 0.4 = 12.8, cut to a whole number.
    EXPECT_EQ(armour->width, 12.0f) << "at least 12";
    EXPECT_EQ(QuadSize(*armour), sf::Vector2f(12, 12));

    // A pickup size in the settings replaces the size taken from the image and is cut to a whole
    // number, so the 32 and 64 pixel images both end up 20 x 20.
    settings.pickupSize = 20.7f;
    EXPECT_EQ(QuadSize(*CreateArmourPickup(*map, 0, 0, 96, -160)), sf::Vector2f(20, 20));
    EXPECT_EQ(QuadSize(*CreateAmmoPickup(*map, 0, 0, 96, -160)), sf::Vector2f(20, 20)) << "whatever the image";
}

// A missing image must not stop the pickup from being made: the level still needs the key or
// health, even if nothing shows.
TEST_F(PickupCreationTest, AMissingImageLeavesAnEmptyQuadAndTheNarrowestWidth)
{
    // The store's key images are not there, nor the health level's picture.
    for (Pickup* made : {CreateKeyPickup(*map, 0, 0, 96, -160), CreateHpPickup(*map, 2, 0, 96, -160)}) {
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(QuadSize(*made), sf::Vector2f(0, 0));
        EXPECT_EQ(made->width, 12.0f);
    }
    // With a size in the settings the quad no longer depends on the image, so even the key without
    // one gets 16 x 16.
    settings.pickupSize = 16.0f;
    EXPECT_EQ(QuadSize(*CreateKeyPickup(*map, 0, 0, 96, -160)), sf::Vector2f(16, 16));
}

}  // namespace
