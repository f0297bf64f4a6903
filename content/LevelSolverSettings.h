#pragma once
#include "content/PlankGeometry.h"
#include "levels/LevelSolver.h"

namespace Content {

// The solver's measures, taken from the authored plank and tilt, so the level tool predicts what
// the scene's triggers do. Only programs that link the level analysis (the level tool, the
// driver, the tests) include this header; no source of the content layer does.
inline Controllers::SolverSettings AuthoredSolverSettings() {
    Controllers::SolverSettings settings;
    settings.plank.pivotX = PlankGeometry::PlankOffsetX;
    settings.plank.pivotY = PlankGeometry::PivotHeight;
    settings.plank.halfLength = PlankGeometry::HalfLength;
    settings.plank.halfThickness = PlankGeometry::HalfThickness;
    settings.plank.halfDepth = PlankGeometry::HalfDepth;
    for (int i = 0; i < 6; ++i) settings.stickLengths[i] = PlankGeometry::StickLengths[i];
    settings.bombRadius = PlankGeometry::BombRadius;
    settings.tilt = {TiltSettings::DeltaAngle, TiltSettings::MinBorder, TiltSettings::MaxBorder};
    return settings;
}

}  // namespace Content
