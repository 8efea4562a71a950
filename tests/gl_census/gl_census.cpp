// A preload library for end-to-end tests and the start-up benchmark: counts the GL contexts, context
// switches and X connections a process makes until its first buffer swap (the first frame shown),
// and writes the counts to the file named by STOREY_GL_CENSUS at that moment.
// The window library reaches glXCreateContextAttribsARB through glXGetProcAddress, so the lookups
// of the counted calls hand out the counting versions too.
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Atomic, because the program may make these calls from more than one thread.
std::atomic<int> contextsCreated{0};
std::atomic<int> contextsDestroyed{0};
std::atomic<int> makeCurrentCalls{0};
std::atomic<int> displaysOpened{0};
// Set by the first report, this both prevents a second one and freezes the counters.
std::atomic<bool> reported{false};

// Finds the definition that follows this library in the loading order, which is the real function.
// An ordinary lookup by name would find the counting version here, and that would call itself
// without end. The result is null when no later library has the name.
template <typename Function>
Function Next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// Calls after the report still pass through but change nothing: a context made during the second
// frame is not counted.
void CountCall(std::atomic<int>& counter)
{
    if (!reported.load())
        ++counter;
}

void Report()
{
    // exchange returns the old value, so exactly one caller gets past this line even if two
    // threads swap at the same moment. The flag is set before the variable is read, so counting
    // also stops when no file is wanted.
    if (reported.exchange(true))
        return;
    const char* path = std::getenv("STOREY_GL_CENSUS");
    if (!path)
        return;
    // Mode w replaces what an earlier run left at the path. If the file cannot be opened, the
    // program simply runs on without a report.
    if (std::FILE* file = std::fopen(path, "w")) {
        // One name and one number to a line, for example make_current 3.
        std::fprintf(file, "contexts_created %d\ncontexts_destroyed %d\nmake_current %d\nx_displays_opened %d\n",
                     contextsCreated.load(), contextsDestroyed.load(), makeCurrentCalls.load(), displaysOpened.load());
        std::fclose(file);
    }
}

using CreateAttribs = GLXContext (*)(Display*, GLXFBConfig, GLXContext, Bool, const int*);
// Filled by Lookup just before it hands out the counting version, so whoever received that
// function through a lookup finds this set.
CreateAttribs realCreateAttribs = nullptr;

GLXContext CountedCreateContextAttribs(Display* display, GLXFBConfig config, GLXContext share, Bool direct,
                                       const int* attributes)
{
    // Counted before the real call, so an attempt that fails is included.
    CountCall(contextsCreated);
    return realCreateAttribs(display, config, share, direct, attributes);
}

using ProcAddress = void (*(*)(const GLubyte*))();

// The counting version of a looked-up name, or the library's own entry.
void (*Lookup(ProcAddress real, const GLubyte* name))()
{
    // When the real lookup function is missing, every name comes back as null.
    void (*found)() = real ? real(name) : nullptr;
    const char* text = reinterpret_cast<const char*>(name);
    // This entry is reached by pointer, so its real address is taken from the lookup result, not
    // from Next. Requiring found keeps a missing entry missing: the caller must not get a wrapper
    // with nothing behind it.
    if (found && std::strcmp(text, "glXCreateContextAttribsARB") == 0) {
        realCreateAttribs = reinterpret_cast<CreateAttribs>(found);
        return reinterpret_cast<void (*)()>(&CountedCreateContextAttribs);
    }
    // From here on the pointers are the exported functions below, which find their real versions
    // themselves. A call is therefore counted the same way whether the program links to it or
    // looks it up.
    if (found && std::strcmp(text, "glXCreateContext") == 0)
        return reinterpret_cast<void (*)()>(&glXCreateContext);
    if (found && std::strcmp(text, "glXCreateNewContext") == 0)
        return reinterpret_cast<void (*)()>(&glXCreateNewContext);
    if (found && std::strcmp(text, "glXMakeCurrent") == 0)
        return reinterpret_cast<void (*)()>(&glXMakeCurrent);
    if (found && std::strcmp(text, "glXMakeContextCurrent") == 0)
        return reinterpret_cast<void (*)()>(&glXMakeContextCurrent);
    if (found && std::strcmp(text, "glXDestroyContext") == 0)
        return reinterpret_cast<void (*)()>(&glXDestroyContext);
    // Without this, a program that fetched its swap function by pointer would bypass the report.
    if (found && std::strcmp(text, "glXSwapBuffers") == 0)
        return reinterpret_cast<void (*)()>(&glXSwapBuffers);
    return found;
}

}  // namespace

extern "C" {

// The C name and default visibility let the dynamic linker match this definition to the program's
// calls even in a build that hides symbols by default. The static local finds the real function
// once, at the first call, and C++ makes that initialisation thread-safe.
__attribute__((visibility("default"))) void (*glXGetProcAddressARB(const GLubyte* name))()
{
    static const auto real = Next<ProcAddress>("glXGetProcAddressARB");
    return Lookup(real, name);
}

__attribute__((visibility("default"))) void (*glXGetProcAddress(const GLubyte* name))()
{
    static const auto real = Next<ProcAddress>("glXGetProcAddress");
    return Lookup(real, name);
}

__attribute__((visibility("default"))) GLXContext glXCreateContext(Display* display, XVisualInfo* visual,
                                                                   GLXContext share, Bool direct)
{
    static const auto real = Next<GLXContext (*)(Display*, XVisualInfo*, GLXContext, Bool)>("glXCreateContext");
    CountCall(contextsCreated);
    return real(display, visual, share, direct);
}

// Shares its counter with the other two ways of creating a context, so contexts_created is their
// sum.
__attribute__((visibility("default"))) GLXContext glXCreateNewContext(Display* display, GLXFBConfig config,
                                                                      int renderType, GLXContext share, Bool direct)
{
    static const auto real = Next<GLXContext (*)(Display*, GLXFBConfig, int, GLXContext, Bool)>("glXCreateNewContext");
    CountCall(contextsCreated);
    return real(display, config, renderType, share, direct);
}

__attribute__((visibility("default"))) void glXDestroyContext(Display* display, GLXContext context)
{
    static const auto real = Next<void (*)(Display*, GLXContext)>("glXDestroyContext");
    CountCall(contextsDestroyed);
    real(display, context);
}

__attribute__((visibility("default"))) Bool glXMakeCurrent(Display* display, GLXDrawable drawable, GLXContext context)
{
    static const auto real = Next<Bool (*)(Display*, GLXDrawable, GLXContext)>("glXMakeCurrent");
    // Every call counts, including one that releases the current context by passing null or sets
    // the one that is already current.
    CountCall(makeCurrentCalls);
    return real(display, drawable, context);
}

__attribute__((visibility("default"))) Bool glXMakeContextCurrent(Display* display, GLXDrawable draw, GLXDrawable read,
                                                                  GLXContext context)
{
    static const auto real = Next<Bool (*)(Display*, GLXDrawable, GLXDrawable, GLXContext)>("glXMakeContextCurrent");
    // Goes into the same total as glXMakeCurrent, since both change the current context.
    CountCall(makeCurrentCalls);
    return real(display, draw, read, context);
}

__attribute__((visibility("default"))) void glXSwapBuffers(Display* display, GLXDrawable drawable)
{
    static const auto real = Next<void (*)(Display*, GLXDrawable)>("glXSwapBuffers");
    // The real swap comes first, so the counts are written only after it has returned, and counted
    // calls made until then are included.
    real(display, drawable);
    Report();
}

__attribute__((visibility("default"))) Display* XOpenDisplay(const char* name)
{
    static const auto real = Next<Display* (*)(const char*)>("XOpenDisplay");
    // An attempt to open a display counts even if the real call then returns null.
    CountCall(displaysOpened);
    return real(name);
}

}  // extern "C"
