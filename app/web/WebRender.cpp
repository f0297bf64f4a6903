#include "app/web/WebRender.h"

#include <GLES2/gl2.h>

#include "app/web/WebCanvas.h"
#include "platform/Engine.h"

namespace App::Web {

void Render(Platform::Engine& /*engine*/, const WebCanvas& canvas) {
    if (!canvas.HasContext()) return;
    glViewport(0, 0, canvas.Width(), canvas.Height());
    glClearColor(0.53f, 0.76f, 0.92f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace App::Web
