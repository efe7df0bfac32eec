#pragma once
// Shows the connector at work: reads the column "Test_2" and one cell of the downloaded page.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Kelo::SheetConnector {

class SheetDemo : public engine::Component {
public:
    void Load();

    std::vector<std::string> l;

protected:
    void OnFirstFrame() override { ReadList(); }

private:
    void ReadList();
};

}  // namespace Kelo::SheetConnector
