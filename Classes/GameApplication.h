// The application object: display settings at launch, the first screen, and
// freezing the game while it is in the background.
#pragma once

#include "engine/platform/Application.h"

class GameApplication : public engine::Application {
public:
    GameApplication();
    ~GameApplication() override;

    void initGLContextAttrs() override;
    void prefetchFirstScreen() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    /// Makes the launch open level `level` instead of the home screen (developer runs).
    static void setStartLevel(int level);
};
