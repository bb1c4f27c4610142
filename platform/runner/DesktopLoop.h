// The windowed loop: a real window, GL renderer, sound and mouse input.
#pragma once

namespace engine {
class Application;
}

namespace runner {

class Runner;

/// Opens the window and runs frames until the game ends; returns the exit code.
int runDesktop(Runner& runner, engine::Application& app);

}  // namespace runner
