// The yardstick of the idle measurement: an SDL2 window with an OpenGL ES 3
// context that clears and swaps at 60 frames a second and does nothing else.
//   hexvale_bare_swap [SECONDS] [WxH]
#include <SDL.h>
#include <GLES3/gl3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 30.0;
    int width = 540, height = 960;
    if (argc > 2) std::sscanf(argv[2], "%dx%d", &width, &height);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "hexvale_bare_swap: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // At the left edge: the game's window opens in the middle of the screen, and is not covered.
    SDL_Window* window = SDL_CreateWindow("bare swap", 0, 0, width, height,
                                          SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "hexvale_bare_swap: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(0);  // paced below, as the game paces itself
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto next = start;
    long frames = 0;
    for (bool open = true; open && Clock::now() - start < std::chrono::duration<double>(seconds);) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) open = false;
        glClearColor(0.5f, 0.75f, 0.9f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        ++frames;
        next += std::chrono::microseconds(1000000 / 60);
        std::this_thread::sleep_until(next);
    }
    std::printf("frames=%ld\n", frames);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
