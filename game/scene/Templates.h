#pragma once
// The object templates of the game scene: a square, a static cell, the board, pooled effects and the
// flying goal icons.
#include "engine/core/Template.h"
#include "engine/core/Math.h"
#include "game/scene/Content.h"

namespace game {

engine::TemplatePtr MakeSquareTemplate(const Content& content);
engine::TemplatePtr MakeSquareStaticTemplate(const Content& content);
engine::TemplatePtr MakeBoardTemplate(engine::TemplatePtr square, engine::TemplatePtr cell);
// A pooled burst of dots that returns to its pool by itself.
engine::TemplatePtr MakeEffectTemplate(const std::string& name, engine::Color color, int dots, float speed);
engine::TemplatePtr MakeGoalIconTemplate(const Content& content, const std::string& name, const std::string& sprite);

}  // namespace game
