// The three shadow kinds drawn over a floor, a drop and a wall, read back from the window.
#include <gtest/gtest.h>

#include <SFML/Graphics/RenderTexture.hpp>
#include <memory>
#include <string>

#include "entities/entity.h"
#include "entities/shadow/blob_shadow.h"
#include "entities/shadow/flat_shadow.h"
#include "entities/shadow/towel_shadow.h"
#include "media/lights/light.h"
#include "shadow_scene.h"
#include "states/game_state.h"
#include "world/collision/collision_world.h"
#include "world/map.h"

namespace {

// The black pixels of one row or column of a top-down frame: how many, and their mean position.
struct BlackLine {
    int length = 0;
    // Stays -1 when no pixel is black, a value no real mean can take.
    float middle = -1.0f;
};
// `line` is a row when `alongRow` is set and a column otherwise. Black pixels are counted wherever
// they lie on it, so a gap would shorten the length without ending the count.
BlackLine BlackRun(const sf::Image& image, int line, bool alongRow)
{
    BlackLine run;
    float sum = 0.0f;
    for (int i = 0; i < ShadowSceneTest::kPixels; ++i) {
        const sf::Color c = alongRow ? image.getPixel(i, line) : image.getPixel(line, i);
        if (c.r < 64 && c.g < 64 && c.b < 64) {
            ++run.length;
            // Half a pixel is added to count from pixel centres: black columns 88 to 119 give
            // length 32 and middle 104.
            sum += static_cast<float>(i) + 0.5f;
        }
    }
    if (run.length > 0)
        run.middle = sum / static_cast<float>(run.length);
    return run;
}

// The expected width is twice the radius times 1 - height / 60, at one pixel a unit: 32 on the
// floor, 32 x 0.5 = 16 at 30 up, 0 at 60. At 90 the factor would be -0.5, and the case makes sure
// that no mirrored 16-pixel blob appears.
TEST_F(ShadowSceneTest, ABlobIsTwiceTheRadiusAcrossOnTheFloorHalfThatAt30UpAndNoneFrom60)
{
    topDown = true;
    Entity owner;
    owner.radius = 16.0f;
    auto* blob = static_cast<BlobShadowController*>(owner.AddController(new BlobShadowController("BLOBSHADOW")));
    struct Case {
        const char* what;
        float height;
        int type;
        bool draw;
        int across;
    };
    const Case cases[] = {
        {"on the floor", 0.0f, 2, true, 32},
        {"30 up", 30.0f, 2, true, 16},
        {"60 up", 60.0f, 2, true, 0},
        {"90 up", 90.0f, 2, true, 0},
        {"\"shadowstype\" 0", 0.0f, 0, true, 32},
        {"\"shadowstype\" 1", 0.0f, 1, true, 0},
        {"\"drawshadows\" off", 0.0f, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings.shadowstype = c.type;
        settings.drawshadows = c.draw;
        owner.position = {40.0f, c.height, -40.0f};
        // `DrawShadow` returns true in every case, also where height or settings leave nothing to
        // see, so its result does not tell whether pixels were drawn; only the picture does.
        const sf::Image shot = Frame([&] { EXPECT_TRUE(blob->DrawShadow()); });
        // World (40, -40) is column 104, row 104.
        const BlackLine across = BlackRun(shot, 104, true);
        const BlackLine down = BlackRun(shot, 104, false);
        EXPECT_NEAR(across.length, c.across, 1);
        EXPECT_NEAR(down.length, c.across, 1);
        if (c.across > 0) {
            EXPECT_NEAR(across.middle, 104.0f, 1.0f);
            EXPECT_NEAR(down.middle, 104.0f, 1.0f);
        }
    }

    // Without the entity-form flag the owner's z is taken as it is stored, the other way round.
    settings.shadowstype = 0;
    settings.drawshadows = true;
    // The flag is what turns the sign of z: z 40 without it has to land on the same row 104 as z
    // -40 with it.
    blob->entityFormZ = false;
    owner.position = {40.0f, 0.0f, 40.0f};
    EXPECT_NEAR(BlackRun(Frame([&] { blob->DrawShadow(); }), 104, false).middle, 104.0f, 1.0f);
}

TEST_F(ShadowSceneTest, AFlatShadowDarkensTheFloorOnceButNotOverADropOrBehindAWallAndGivesTheModelBack)
{
    settings.shadowstype = 1;
    Model model;
    AppendBoxModel(model, 20.0f, 40.0f);
    // A placed decoration turns its model by the second rotation, which must survive the shadow.
    model.rotation = {0.0f, 30.0f, 0.0f};
    // The two rotations differ, 30 and 200 degrees, so that a shadow which mixed them up or
    // restored the wrong one would show in the checks below.
    model.useSecondRotation = true;
    model.secondRotation = {0.0f, 200.0f, 0.0f};
    model.outline = true;
    Entity owner;
    owner.radius = 16.0f;
    auto* flat =
        static_cast<FlatShadowController*>(owner.AddController(new FlatShadowController("FLATSHADOW", &model)));

    // The same scene without a shadow is the reference; everything `Compare` counts is a change
    // against it.
    const sf::Image plain = Frame();
    const sf::Image shadowed = Frame([&] { EXPECT_TRUE(flat->DrawShadow()); });
    const Darkening d = Compare(plain, shadowed);
    EXPECT_GT(d.floor, 300);
    EXPECT_EQ(d.elsewhere, 0) << "over the drop or behind the wall";
    EXPECT_EQ(d.lighter, 0);
    // White at 255 darkened once by half is 127. Where several faces of the flattened box cover
    // one pixel, a second darkening would bring it to about 64.
    EXPECT_NEAR(d.darkest, 127, 2) << "each pixel darkened once, by half";

    // The controller works on the caller's model through a pointer, so every transform and flag it
    // changes for the shadow has to be back in place when `DrawShadow` returns.
    EXPECT_EQ(model.rotation, sf::Vector3f(0.0f, 30.0f, 0.0f));
    EXPECT_EQ(model.position, sf::Vector3f());
    EXPECT_EQ(model.secondRotation, sf::Vector3f(0.0f, 200.0f, 0.0f));
    EXPECT_TRUE(model.useSecondRotation);
    EXPECT_FALSE(model.useSecondScale);
    EXPECT_TRUE(model.outline);

    const Darkening next = Compare(plain, Frame());
    EXPECT_EQ(next.floor + next.elsewhere, 0) << "the stencil is left clean for the next frame";

    // Only type 1 draws the flat kind; the blob test above draws under these two types instead.
    for (int type : {0, 2}) {
        settings.shadowstype = type;
        const Darkening other = Compare(plain, Frame([&] { flat->DrawShadow(); }));
        EXPECT_EQ(other.floor + other.elsewhere, 0) << "\"shadowstype\" " << type;
    }
}

TEST_F(ShadowSceneTest, ATowelDarkensTheFloorUnderItsSilhouetteOnlyAndNeedsARenderTarget)
{
    Model box;
    AppendBoxModel(box, 20.0f, 40.0f);
    Model empty;
    Entity owner;
    owner.radius = 16.0f;
    auto* towel = static_cast<TowelShadowController*>(
        owner.AddController(new TowelShadowController(-48, "TOWELSHADOW", &box, 2.0f)));
    towel->entityFormZ = false;
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(64, 64));
    target.setSmooth(true);
    // Creating a render texture can leave its own context active, so the window's is made current
    // again before anything is drawn or read back.
    gRenderer->window->setActive(true);

    // Rendered before the scene, which must come out as without it, and laid down after it.
    const auto frame = [&] {
        // The second function given to `Frame` runs before the scene and the first after it, which
        // is the order a towel needs: its silhouette has to be in the render target before it can
        // be laid on the floor.
        return Frame([&] { towel->DrawShadow(); },
                     [&] {
                         gRenderer->ambientBrightness = 0.5f;
                         towel->RenderShadowImage();
                     });
    };
    const sf::Image plain = Frame();

    // Kept to show that a refused render leaves the controller's light direction as it was.
    const sf::Vector3f direction = towel->lightDirection;
    EXPECT_FALSE(towel->RenderShadowImage()) << "no render target yet";
    EXPECT_FALSE(towel->DrawShadow());
    EXPECT_EQ(towel->lightDirection, direction);
    const Darkening none = Compare(plain, frame());
    EXPECT_EQ(none.floor + none.elsewhere, 0);

    towel->renderTarget = &target;
    // With a target but no geometry the render can go ahead, which sets this case apart from the
    // missing target above: here the image itself must come out empty.
    towel->model = &empty;
    const Darkening nothingSeen = Compare(plain, frame());
    EXPECT_EQ(nothingSeen.floor + nothingSeen.elsewhere, 0) << "an empty silhouette darkens nothing";

    towel->model = &box;
    const Darkening d = Compare(plain, frame());
    EXPECT_GT(d.floor, 200);
    EXPECT_EQ(d.elsewhere, 0) << "over the drop or behind the wall";
    EXPECT_EQ(d.lighter, 0);
    // 255 x (1 - 0.5) is about 127; the towel's alpha follows the ambient brightness set just
    // before the image is rendered.
    EXPECT_NEAR(d.darkest, 127, 3) << "the ambient 0.5 as alpha";
    EXPECT_FLOAT_EQ(towel->alpha, 0.5f);

    const Darkening next = Compare(plain, Frame());
    EXPECT_EQ(next.floor + next.elsewhere, 0) << "the stencil is left clean for the next frame";

    // Target and model are still set, so the owner's removal alone has to make the render refuse.
    owner.removed = true;
    EXPECT_FALSE(towel->RenderShadowImage());
}

TEST_F(ShadowSceneTest, NoKindOfShadowDrawsWithoutTheShadowPicture)
{
    Model box;
    AppendBoxModel(box, 20.0f, 40.0f);
    Entity owner;
    owner.radius = 16.0f;
    auto* blob = static_cast<ShadowController*>(owner.AddController(new BlobShadowController("BLOBSHADOW")));
    auto* flat = static_cast<ShadowController*>(owner.AddController(new FlatShadowController("FLATSHADOW", &box)));
    auto* towel = static_cast<TowelShadowController*>(
        owner.AddController(new TowelShadowController(-48, "TOWELSHADOW", &box, 2.0f)));
    towel->entityFormZ = false;
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(64, 64));
    towel->renderTarget = &target;
    gRenderer->window->setActive(true);
    gRenderer->ambientBrightness = 0.5f;  // the towel's darkness
    const sf::Image plain = Frame();
    // Starts out empty, so the first swap leaves the store without a picture and the second
    // restores it. Each pass must do both, or the next kind would start with the two exchanged.
    std::unique_ptr<Texture> picture;

    struct Case {
        const char* what;
        int type;  // "shadowstype" that draws the kind
        // Held by the base type so that one loop can run all three kinds.
        ShadowController* shadow;
    };
    for (const Case& c : {Case{"blob", 2, blob}, Case{"flat", 1, flat}, Case{"towel", 2, towel}}) {
        SCOPED_TRACE(c.what);
        settings.shadowstype = c.type;
        const auto frame = [&] {
            // Drawing must report true even with the picture missing: its absence changes the
            // pixels, not the result.
            return Frame([&] { EXPECT_TRUE(c.shadow->DrawShadow()); }, [&] { c.shadow->RenderShadowImage(); });
        };
        store->shadow.swap(picture);  // taken away
        const Darkening without = Compare(plain, frame());
        EXPECT_EQ(without.floor + without.elsewhere, 0);
        store->shadow.swap(picture);  // given back
        // The second frame differs only in the picture, so it proves that the first stayed plain
        // for want of it and not because of the settings.
        EXPECT_GT(Compare(plain, frame()).floor, 100) << "drawn with it";
    }
}

TEST_F(ShadowSceneTest, ATowelTakesItsLightFromTheLightNearestItsOwnerWhateverTheLevelsOrder)
{
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(16, 16));
    GameState3D level{std::make_unique<CollisionWorld>()};
    level.map = std::make_unique<Map>(*level.collisionWorld, 0, Map::VariableTable{});
    // The global points at a local object, so it has to be cleared before this function returns.
    WorldState = &level;  // no early return from here on: it is cleared at the end
    // Two owners 500 apart, each under a light of its own, each light reaching both.
    struct Owner {
        Entity entity;
        TowelShadowController* towel = nullptr;
    };
    Owner owners[2];
    for (int i = 0; i < 2; ++i) {
        const sf::Vector3f at(100.0f + 500.0f * static_cast<float>(i), 0.0f, 100.0f);
        owners[i].entity.position = at;
        // No model is needed here: the light direction is worked out, and the render returns true,
        // without one.
        owners[i].towel = static_cast<TowelShadowController*>(
            owners[i].entity.AddController(new TowelShadowController(-48, "TOWELSHADOW", nullptr, 2.0f)));
        owners[i].towel->renderTarget = &target;
        Light* light = level.map->lights.Add(std::make_unique<Light>());
        light->position = at + sf::Vector3f(0.0f, 50.0f, 0.0f);
        light->offset = {};
        // The range of 1000 exceeds the 500 between the owners, so both lights reach both owners
        // and only distance can decide.
        light->range = 1000.0f;
    }
    Light* first = level.map->lights[0];

    // The first frame sorts the level's lights for each owner in turn, the second owner last; in the
    // next the list still starts with the second owner's light.
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        for (Owner& owner : owners)
            EXPECT_TRUE(owner.towel->RenderShadowImage());
        // Proves that rendering has reordered the level's list; without that, the second frame
        // would not test a changed order.
        EXPECT_NE(level.map->lights[0], first);
        for (Owner& owner : owners) {
            // The first light at (100, 50, 100) shines on its owner at (100, 0, 100) along (0,
            // -50, 0), which is (0, -1, 0) at unit length. The other light, at x 600, would give
            // an x of about -0.995.
            EXPECT_NEAR(owner.towel->lightDirection.x, 0.0f, 1e-5f);
            EXPECT_NEAR(owner.towel->lightDirection.y, -1.0f, 1e-5f) << "straight down from its own light";
        }
    }
    level.map.reset();
    WorldState = nullptr;
}

}  // namespace
