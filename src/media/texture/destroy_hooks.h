#pragma once
// Caches that remember a GL object by its address (the bound shader, the lighting uniforms, the
// texture bound last) must forget it when it dies, or a new object made at the same place would
// be taken for it. The object's destructor runs these hooks. Main thread only.
#include <algorithm>
#include <vector>

template <class T>
class DestroyHooks {
public:
    using Hook = void (*)(const T*);

    void Add(Hook hook)
    {
        if (std::find(hooks.begin(), hooks.end(), hook) == hooks.end())
            hooks.push_back(hook);
    }
    void Remove(Hook hook) { std::erase(hooks, hook); }
    void Run(const T* dying) const
    {
        for (Hook hook : hooks)
            hook(dying);
    }

private:
    std::vector<Hook> hooks;
};
