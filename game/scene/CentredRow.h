#pragma once
// Keeps a row of slots centred on their parent whatever number of them is shown: each slot carries a
// member that lays the row out again when it is shown or hidden, so one or two goals sit in the middle.
#include "engine/core/Component.h"

namespace game {

class CentredRowMember final : public engine::Component {
public:
    float spacing = 0;  // from one slot's centre to the next, in canvas units

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Places the shown members among row's children side by side, centred on x = 0, keeping each one's y.
void ArrangeCentredRow(engine::SceneObject& row, float spacing);

}  // namespace game
