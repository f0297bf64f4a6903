/*
 * Falls back to the owner's own rectangle when none is authored, then fits it.
 */
#include "foundation/CanvasSafeArea.h"

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"

void CanvasSafeArea::Start() {
    if (!_rectTransform) _rectTransform.Reset(&Platform::RectTransform::Of(Owner()));
    Platform::SafeArea::Fit(*_rectTransform);
}
