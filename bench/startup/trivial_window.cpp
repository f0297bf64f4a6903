// A GLFW window with a GL ES 2 context that clears and shows one frame, then ends: the floor
// for the desktop game's first frame under the same display.
#include <GLES2/gl2.h>
#include <GLFW/glfw3.h>

int main() {
    if (!glfwInit()) return 1;
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
    GLFWwindow* window = glfwCreateWindow(540, 960, "trivial", nullptr, nullptr);
    if (!window) {
        glfwTerminate();
        return 1;
    }
    glfwMakeContextCurrent(window);
    glClearColor(0.4f, 0.6f, 0.9f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glfwSwapBuffers(window);
    glFinish();
    glfwDestroyWindow(window);
    glfwTerminate();
    return 0;
}
