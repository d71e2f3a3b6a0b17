#pragma once
// Fades: a sprite's or a text's alpha tweened to a value over a duration (game time, default ease
// OutQuad; the handle sets ease, delay, loops and callbacks). Built on the generic value tween of
// the renderer's world, tied to the renderer's object: a fade ends silently when its object or its
// renderer is removed.
#include "engine/core/Tween.h"

namespace engine {

class SpriteRenderer;
class TextMesh;

TweenHandle FadeSprite(SpriteRenderer& renderer, float alpha, float duration);
TweenHandle FadeText(TextMesh& text, float alpha, float duration);

} // namespace engine
