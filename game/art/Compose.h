#pragma once
// Small helpers the picture builders share: a union of any number of shapes and a picture drawn in
// design units onto a pixmap of a given pixel size.
#include <functional>

#include "game/art/Painter.h"

namespace art {

template <class A>
A Unite(A a) {
    return a;
}

template <class A, class... Rest>
auto Unite(A a, Rest... rest) {
    auto tail = Unite(rest...);
    return Union<A, decltype(tail)>{a, tail};
}

// A pixmap of width × height pixels whose drawing works on a designWidth-unit wide canvas.
inline Pixmap Draw(int width, int height, float designWidth, const std::function<void(Painter&)>& drawing) {
    Pixmap pixmap(width, height);
    Painter painter(pixmap);
    painter.SetTransform(static_cast<float>(width) / designWidth);
    drawing(painter);
    return pixmap;
}

}  // namespace art
