// The note that says where an F12 screenshot went: its text, and how long it
// stays on the screen.
#include "platform/runner/ScreenshotNote.h"

#include <gtest/gtest.h>

#include "engine/files/FileUtils.h"
#include "support/HeadlessScene.h"

using runner::ScreenshotNote;

namespace {

TEST(ScreenshotNote, TheHomeFolderIsWrittenTilde) {
    struct Case {
        const char* path;
        const char* home;
        const char* text;
    };
    // /home/ann is also the beginning of /home/anna, so comparing the leading characters is not
    // enough: the match must end at a slash. An empty home shortens nothing.
    const Case cases[] = {
        {"/home/ann/Pictures/a.png", "/home/ann", "Screenshot saved in ~/Pictures/a.png"},
        {"/home/anna/a.png", "/home/ann", "Screenshot saved in /home/anna/a.png"},  // not hers
        {"/srv/shots/a.png", "", "Screenshot saved in /srv/shots/a.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(ScreenshotNote::textFor(c.path, c.home), c.text);
}

class ScreenshotNoteOnScreen : public testing_support::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        // Set after the base class has done its own set-up, and before any test shows a note.
        engine::FileUtils::instance().setAssetRoot(CITRUS_ASSET_DIR);
        engine::FileUtils::instance().setSearchPaths({});
    }
    // Looks in the fixture's own scene and gives null once the note has left it.
    engine::Node* shown() { return scene->getChildByName("screenshotNote"); }
};

TEST_F(ScreenshotNoteOnScreen, ItStaysFourSecondsAndGoesWithItsScreen) {
    ScreenshotNote note;
    note.show("/home/ann/Pictures/a.png", "/home/ann");
    ASSERT_NE(shown(), nullptr);
    // Each frame is followed by update, as the note's time is followed there. The steps add up to
    // 3.5, then 3.95 with the note still up, then 4.05 with it gone.
    for (int i = 0; i < 7; ++i) {  // 3.5 s
        frame(0.5);
        note.update();
    }
    frame(0.45);
    note.update();
    EXPECT_NE(shown(), nullptr) << "still up just before its time";
    frame(0.1);
    note.update();
    EXPECT_EQ(shown(), nullptr);

    note.show("/home/ann/Pictures/b.png", "/home/ann");
    ASSERT_NE(shown(), nullptr);
    // The fixture's scene still means the old screen after this, so the last check asks the
    // Director for the running one.
    engine::Director::instance().replaceScene(engine::Scene::create());
    frame(1.0 / 60);
    note.update();  // the old screen's note is let go with it
    EXPECT_EQ(engine::Director::instance().getRunningScene()->getChildByName("screenshotNote"),
              nullptr);
}

}  // namespace
