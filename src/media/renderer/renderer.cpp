// GLEW first: it must come before any other OpenGL header.
#include <GL/glew.h>

#include "media/renderer/renderer.h"

#include <GL/glu.h>
#include <algorithm>
#include <SFML/System/Err.hpp>
#include <SFML/Window/VideoMode.hpp>
#include <cmath>
#include <cstdio>
#include <utility>

#include "core/input/raw_mouse_hook.h"
#include "core/input/window_events.h"
#include "core/runtime/globals.h"
#include "core/runtime/stop_signals.h"
#include "core/settings/settings.h"
#include "media/assets/store_view.h"
#include "media/lights/frame_lights.h"
#include "media/lights/gl_light_state.h"
#include "media/lights/light.h"
#include "media/lights/lighting_uniforms.h"
#include "platform/display/x_display.h"

Renderer* gRenderer = nullptr;

namespace {
// Null until a source is installed, which PumpEvents checks before calling it.
LevelZoomSource gLevelZoomSource = nullptr;

// Lights 3 to 7 start enabled and dark: a default light far away whose range of 0 makes it black.
void BindPlaceholderLights()
{
    ClearGLLightEnabled();
    Light placeholder;
    placeholder.position = {-1000.0f, -1000.0f, -1000.0f};
    placeholder.range = 0.0f;
    for (int index = 3; index <= 7; ++index)
        placeholder.BindToGL(index);
}

// The window library places a new window by the screen's width in both directions, which puts a
// 1280 x 720 window on a 1280 x 720 screen 280 rows too low; a window larger than the screen keeps
// its top left corner on it.
void CentreOnScreen(sf::Window& window)
{
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    const sf::Vector2u size = window.getSize();
    // The sizes are unsigned, so they are cast before subtracting; a window wider than the desktop
    // would otherwise wrap to a huge number. A 1280 x 720 window on a 1920 x 1080 desktop lands at
    // (320, 180).
    const int left = std::max(0, (static_cast<int>(desktop.width) - static_cast<int>(size.x)) / 2);
    const int top = std::max(0, (static_cast<int>(desktop.height) - static_cast<int>(size.y)) / 2);
    window.setPosition({left, top});
}

bool PostPathWanted(const WindowSettings& settings, bool postEffectsOn)
{
    // A render scale other than 1 needs the off-screen scene target even with all effects off.
    return settings.renderScale != 1.0f || postEffectsOn;
}
}  // namespace

// Each early return leaves usable_ false, since it is set only on the last line. The settings are
// stored before the window opens because OpenWindow reads them from the members.
Renderer::Renderer(int32_t width, int32_t height, WindowSettings settings)
{
    gSettings->width = static_cast<float>(width);
    gSettings->height = static_cast<float>(height);
    // Equal pending values mean that RecreateWindow sees no size change until someone edits them.
    gSettings->pendingWidth = gSettings->width;
    gSettings->pendingHeight = gSettings->height;
    gSettings->uiScaleX = width / 1280.0f;
    gSettings->uiScaleY = height / 720.0f;

    // Both flags are fixed here; RecreateWindow reuses them rather than reading the settings
    // again.
    postEffectsOn = gSettings->posteffects;
    bloomOn = gSettings->posteffects && gSettings->bloom;
    nearPlane = 1.0f;
    // The far plane follows the fog: a fog start of 50 puts it at 100.
    farPlane = 2.0f * static_cast<float>(settings.fogStart);
    fov = gSettings->fov;
    spotAngleBase = 60.0f;
    aspect = static_cast<float>(width) / static_cast<float>(height);
    windowSettings = settings;

    contextSettings.depthBits = 24;
    // Stencil bits are requested only when a shadow type is chosen. A later window reuses this
    // request, so changing the shadow type afterwards does not alter it.
    contextSettings.stencilBits = gSettings->shadowstype != 0 ? 8 : 0;
    contextSettings.antialiasingLevel = 0;
    contextSettings.majorVersion = 2;
    contextSettings.minorVersion = 1;
    contextSettings.attributeFlags = sf::ContextSettings::Default;
    contextSettings.sRgbCapable = false;

    if (!OpenWindow(width, height))
        return;

    // Loading the GL functions needs a current context, which OpenWindow has just activated.
    if (glewInit() != GLEW_OK) {
        std::fputs("Failed to initialize GLAD!\n", stderr);
        return;
    }
    sf::ContextSettings actual = window->getSettings();
    std::printf("Opengl: %u.%u\n", actual.majorVersion, actual.minorVersion);
    std::printf("OpenGL Version: %s\n", reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    std::fflush(stdout);

    for (int i = 0; i < gSettings->shadowsnumber; ++i) {
        auto target = std::make_unique<sf::RenderTexture>();
        target->create(gSettings->shadowsize, gSettings->shadowsize);
        target->setSmooth(true);
        shadowTargets.push_back(std::move(target));
    }
    // Creating render textures can leave another context current, so the window's is activated
    // again before further GL calls.
    window->setActive(true);
    // No states are saved yet: the first frame's saves take the scaled viewport along.
    if (PostPathWanted(windowSettings, postEffectsOn))
        SetupPostEffects(static_cast<float>(width), static_cast<float>(height), false);

    ApplyFixedGLState();
    BindPlaceholderLights();
    UpdateInterfaceScale(width);
    perPixelLightingActive = windowSettings.perPixelLighting;
    shadowMinAlpha = 0.0f;
    window->setMouseCursorVisible(false);
    usable_ = true;
}

Renderer::~Renderer()
{
    // The shadow targets go while the window still exists, and the input devices let go of the
    // window pointer before it dangles.
    shadowTargets.clear();
    SystemInputDevices().SetWindow(nullptr);
    window.reset();
}

// Used for the first window and for each replacement. After a false return the window member may
// still hold a window whose context is unsuitable, so callers must go by the result, not the
// pointer.
bool Renderer::OpenWindow(int32_t width, int32_t height)
{
    if (!DisplayAvailable()) {
        sf::err() << "Failed to open the game window: no display\n";
        return false;
    }
    sf::Uint32 style = windowSettings.fullscreen ? sf::Style::Fullscreen : (sf::Style::Titlebar | sf::Style::Close);
    const std::string* gameTitle = CurrentStoreView().gameTitle;
    std::string title = gameTitle ? *gameTitle : std::string();
    // Raw motion is read from the whole screen, so the listener needs no window; set up first, its
    // round trips to the X server do not wait behind the server's work on the new window.
    InstallRawMouseHook();
    window = std::make_unique<sf::RenderWindow>(
        sf::VideoMode(width, height, 32), sf::String::fromUtf8(title.begin(), title.end()), style, contextSettings);
    sf::ContextSettings actual = window->getSettings();
    // SFML may deliver a different context version than requested, so the actual one is checked:
    // 3.0 and 2.1 pass, 2.0 does not.
    bool versionOk = actual.majorVersion > 2 || (actual.majorVersion == 2 && actual.minorVersion >= 1);
    if (!window->isOpen() || !window->setActive(true) || !versionOk) {
        sf::err() << "Failed to create the game window with an OpenGL 2.1 context\n";
        return false;
    }
    MarkWindowWithProcessId(window->getSystemHandle());
    if (!windowSettings.fullscreen)
        CentreOnScreen(*window);
    window->setVerticalSyncEnabled(windowSettings.vsync != 0);
    // A negative limit would turn into a huge unsigned number; it is raised to 0, which SFML takes
    // as no limit.
    window->setFramerateLimit(static_cast<unsigned>(std::max(0, windowSettings.frameLimit)));
    SystemInputDevices().SetWindow(window.get());
    return true;
}

// These states belong to the GL context, so they must be set again whenever a new window replaces
// the old one.
void Renderer::ApplyFixedGLState()
{
    const sf::Color& fog = windowSettings.fogColour;
    GLfloat fogColour[4] = {fog.r / 255.0f, fog.g / 255.0f, fog.b / 255.0f, 1.0f};
    // Clockwise faces count as front and front faces are culled, so the triangles that remain
    // visible are those wound counterclockwise on screen.
    glFrontFace(GL_CW);
    glCullFace(GL_FRONT);
    glEnable(GL_CULL_FACE);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    // Mode 2 replaces blending with a cut-out: a fragment of alpha 0.3 fails the 0.4 test below
    // and vanishes, while in the other modes it passes 0.01 and is blended.
    if (gSettings->alphablendmode != 2)
        glEnable(GL_BLEND);
    glEnable(GL_LIGHTING);
    // Scaling in the model-view matrix also changes the length of normals; GL brings them back to
    // unit length before lighting.
    glEnable(GL_NORMALIZE);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GEQUAL, gSettings->alphablendmode == 2 ? 0.4f : 0.01f);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(fogColour[0], fogColour[1], fogColour[2], 1.0f);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogfv(GL_FOG_COLOR, fogColour);
    glHint(GL_FOG_HINT, GL_NICEST);
    glFogf(GL_FOG_START, static_cast<float>(windowSettings.fogStart));
    glFogf(GL_FOG_END, static_cast<float>(windowSettings.fogEnd));
    glEnable(GL_FOG);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
}

void Renderer::UpdateInterfaceScale(int32_t width)
{
    // Fullscreen goes by the desktop's width, not the requested one: a 1920 wide desktop gives 1.5
    // whatever the argument.
    if (windowSettings.fullscreen)
        interfaceScale = sf::VideoMode::getDesktopMode().width / 1280.0f;
    else
        interfaceScale = width / 1280.0f;
}

void Renderer::RecreateWindow()
{
    bool sameSize = gSettings->pendingWidth == gSettings->width && gSettings->pendingHeight == gSettings->height;
    // Both fullscreen values are reduced to on or off before comparing, so two different non-zero
    // values do not force a new window.
    if (sameSize && (gSettings->fullscreen != 0) == (windowSettings.fullscreen != 0)) {
        window->setVerticalSyncEnabled(windowSettings.vsync != 0);
        window->setFramerateLimit(static_cast<unsigned>(std::max(0, windowSettings.frameLimit)));
        return;
    }
    // The input devices must drop their pointer before the window is destroyed; OpenWindow hands
    // them the new one.
    SystemInputDevices().SetWindow(nullptr);
    window.reset();
    gSettings->width = gSettings->pendingWidth;
    gSettings->height = gSettings->pendingHeight;
    // Must precede OpenWindow, which picks the window style from this member.
    windowSettings.fullscreen = gSettings->fullscreen;
    gSettings->uiScaleX = gSettings->width / 1280.0f;
    gSettings->uiScaleY = gSettings->height / 720.0f;
    int32_t width = static_cast<int32_t>(gSettings->width);
    int32_t height = static_cast<int32_t>(gSettings->height);
    if (!OpenWindow(width, height)) {
        // Without a window the loop ends at its next check, as after a close.
        QuitRequested = true;
        usable_ = false;
        return;
    }
    ApplyFixedGLState();
    glDepthRange(0.0, 1.0);
    glClear(GL_DEPTH_BUFFER_BIT);
    // SetupPostEffects is called with restoreStates true and pops the saved states to change the
    // viewport, so a save must exist by then. It follows the fixed state so that the save includes
    // it.
    window->pushGLStates();
    ClearGLLightEnabled();
    if (PostPathWanted(windowSettings, postEffectsOn))
        SetupPostEffects(gSettings->width, gSettings->height, true);
    LightingApplied = false;
    BindPlaceholderLights();
    UpdateInterfaceScale(width);
    window->setMouseCursorVisible(false);
}

void Renderer::BeginFrame()
{
    // Comes first so that the clear below lands in the scene target instead of the window.
    if (post.active)
        post.ActivateScene();
    const sf::Color& fog = windowSettings.fogColour;
    GLfloat fogColour[4] = {fog.r / 255.0f, fog.g / 255.0f, fog.b / 255.0f, 1.0f};
    glClearColor(fogColour[0], fogColour[1], fogColour[2], 1.0f);
    if (gSettings->shadowstype != 0)
        glClearStencil(0);
    glFogf(GL_FOG_START, static_cast<float>(windowSettings.fogStart));
    glFogf(GL_FOG_END, static_cast<float>(windowSettings.fogEnd));
    glFogfv(GL_FOG_COLOR, fogColour);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Runs once per frame: input first, then the projection, the view and the lights. If the window
// closes on the way it returns early, leaving the matrices and camera vectors as they were.
void Renderer::PumpEvents()
{
    DispatchRawMouse(input);
    float wheelSum = 0.0f;
    sf::Event event;
    while (window->pollEvent(event)) {
        if (!RouteWindowEvent(input, event, wheelSum)) {
            window->close();
            return;
        }
    }
    // Ctrl-C and a polite kill end the game like a click on the close button.
    if (StopSignalReceived()) {
        window->close();
        return;
    }
    perPixelLightingActive = windowSettings.perPixelLighting;
    input.Update(FrameTime);
    input.wheelDelta = wheelSum;

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    aspect = gSettings->width / gSettings->height;
    gluPerspective(fov, aspect, nearPlane, farPlane);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    CameraVectors vectors = ComputeCameraVectors(pitch, yaw);
    forward = vectors.forward;
    right = vectors.right;
    // A zoom of 40 with a base of 75 gives 75 - 75 * 40 * 0.01 = 45. Starting from the setting
    // each time keeps zoom from adding up over frames.
    if (std::optional<float> zoom = gLevelZoomSource ? gLevelZoomSource() : std::nullopt)
        fov = gSettings->fov - gSettings->fov * *zoom * 0.01f;

    // The view is the inverse of the camera's placement, hence the negated values and the
    // translation last, which GL applies to points first. With no rotation and the camera at (0,
    // 0, 5), the world origin ends up at (0, 0, -5), ahead of the viewer.
    glRotatef(-roll, 0.0f, 0.0f, 1.0f);
    glRotatef(-pitch, 1.0f, 0.0f, 0.0f);
    glRotatef(-yaw, 0.0f, 1.0f, 0.0f);
    glTranslatef(-cameraPosition[0], -cameraPosition[1], -cameraPosition[2]);
    // GL transforms a light's position by the model-view matrix current when it is set, so the
    // view must be complete by now.
    UpdateFrameLights(ambientBrightness);

    glDisableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
}

void Renderer::SetupPostEffects(float width, float height, bool restoreStates)
{
    post.Setup(*window, contextSettings, width, height, windowSettings.renderScale, restoreStates);
}

void Renderer::PresentPostEffects(bool shown)
{
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    // Saved even when nothing is shown, because the frame loop restores once per frame and needs a
    // matching save. The arrays are switched off beforehand, so they come back off and PumpEvents
    // enables them again.
    window->pushGLStates();
    if (shown)
        post.Present(*window, windowSettings.renderScale, bloomOn);
}

void SetLevelZoomSource(LevelZoomSource source)
{
    // Null is accepted and switches the level zoom off; the field of view then keeps its last
    // value.
    gLevelZoomSource = source;
}
