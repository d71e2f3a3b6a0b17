#include "engine/render/Fades.h"

#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace engine {

namespace {

// The tween holds a weak reference: small enough for std::function's own storage (no allocation),
// and a removed component reads as null instead of dangling.
template <class T> TweenHandle FadeAlpha(T& target, float alpha, float duration) {
    TweenScheduler::TweenDef def;
    def.kind = TweenScheduler::Kind::Value;
    def.target = &target.gameObject();
    def.to = {alpha, 0, 0};
    def.duration = duration;
    Ref<T> ref(target);
    def.get = [ref] {
        T* t = ref.get();
        return t ? t->color.a : 0.0f;
    };
    def.set = [ref](float a) {
        if (T* t = ref.get()) t->color.a = a;
    };
    return target.world().template GetService<TweenScheduler>().Start(std::move(def));
}

} // namespace

TweenHandle FadeSprite(SpriteRenderer& renderer, float alpha, float duration) {
    return FadeAlpha(renderer, alpha, duration);
}

TweenHandle FadeText(TextMesh& text, float alpha, float duration) {
    return FadeAlpha(text, alpha, duration);
}

} // namespace engine
