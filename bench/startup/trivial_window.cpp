// A GLFW window with a GL ES 2 context that clears and shows one frame, then ends: the floor
// for the desktop game's first frame under the same display. `--samples N --depth N` asks for
// the framebuffer the game's own window asks for (multisampling and a depth buffer), which
// some drivers take much longer to set up than a plain one.
#include <GLES2/gl2.h>
#include <GLFW/glfw3.h>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    int samples = 0, depth = -1;  // -1: GLFW's default
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--samples") == 0) samples = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--depth") == 0) depth = std::atoi(argv[i + 1]);
        else return 2;
    }
    if (!glfwInit()) return 1;
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
    if (samples > 0) glfwWindowHint(GLFW_SAMPLES, samples);
    if (depth >= 0) glfwWindowHint(GLFW_DEPTH_BITS, depth);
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
