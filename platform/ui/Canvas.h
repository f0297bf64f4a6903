#pragma once
#include "platform/Math.h"
#include "platform/ui/UiComponent.h"

namespace Platform {

// The root of an interface tree. It fills the screen and lays its tree out in canvas units
// scaled from a reference resolution, so a layout authored for a 1080x1920 portrait screen keeps
// its proportions on any other: the scale is the reference-to-screen ratio of width and of
// height, blended on a log scale (0.5 weighs both equally).
//
// Canvases draw in ascending sortOrder (equal orders in the order they were enabled). A canvas
// inside another canvas's tree is part of that tree, unless it sets overrideSorting: then its
// subtree, placed as usual, draws and takes presses at its own sortOrder (drop-down lists use this
// to open above everything).
class Canvas : public UiComponent {
public:
    static constexpr const char* MainCanvasTag = "MainCanvas";

    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;  // 0 follows the width, 1 the height
    int sortOrder = 0;
    bool overrideSorting = false;     // for a canvas inside another one

    float ScaleFactor() const;  // screen pixels per canvas unit
    static float ScaleFactorFor(Vec2 screenSize, Vec2 referenceResolution, float matchWidthOrHeight);
    Vec2 Size() const;          // the screen in canvas units
    // No other canvas above it in the hierarchy.
    bool IsRootCanvas() const;

    // The active canvas on the object tagged "MainCanvas"; null when there is none.
    static Canvas* Main();

    Kind UiKind() const override { return Kind::Canvas; }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Platform
