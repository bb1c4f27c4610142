// The home screen.
#include "Game/Screens/HomeScene.h"

#include "AdmobHelper.h"
#include "Game/Screens/SelectScene.h"
#include "SoundSetting.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/event/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiFileLoader.h"

using namespace engine;

// Builds the home screen and routes its input. createScene() wraps the layer that create() makes,
// and init() starts the looping music, loads the interface file and sends every button in it to
// btnCallBack(), which picks the action by the button's tag. The back and M keys bypass that
// handler. If the layer cannot be made, the scene comes back empty rather than null.
Scene* HomeScene::createScene() {
    Scene* scene = Scene::create();
    if (HomeScene* layer = HomeScene::create()) scene->addChild(layer);
    return scene;
}

HomeScene* HomeScene::create() {
    return createWith(new (std::nothrow) HomeScene(), [](HomeScene* h) { return h->init(); });
}

bool HomeScene::init() {
    if (!Layer::init()) return false;
    AudioEngine::instance().stopAllEffects();
    AudioEngine::instance().playBackgroundMusic("Game/Sounds/BG.mp3", true);

    // Stays null when the file fails to load or has no button of that name; init() still succeeds
    // then, and the keys below still work.
    ui::Button* sound = nullptr;
    if (Node* root = ui::UiFileLoader::createNode("Game/HomeScene/HomeScene.csb")) {
        addChild(root);
        sound = dynamic_cast<ui::Button*>(root->getChildByName("btnSound"));
        SoundSetting::showOn(sound);
        // NOTE: every button of the file is wired, not only "btnPlay": the feedback (tag 2)
        // and rating (tag 3) buttons are on the screen, and a shown button that does
        // nothing would be a fault. So where the host has nothing to open (a desktop)
        // they are hidden.
        for (Node* child : root->getChildren()) {
            // Children that are not buttons, such as pictures, give null here and are skipped.
            auto* button = dynamic_cast<ui::Button*>(child);
            if (!button) continue;
            button->addTouchEventListener(
                [this](Ref* sender, ui::TouchEventType type) { btnCallBack(sender, type); });
            if (button->getTag() == 2) button->setVisible(AdmobHelper::canSendEmail());
            if (button->getTag() == 3) button->setVisible(AdmobHelper::canRate());
        }
    }

    auto* keys = EventListenerKeyboard::create();
    // The pointer is captured by value, so it must already have its final value here.
    keys->onKeyReleased = [sound](KeyCode code, Event*) {
        if (code == KeyCode::KEY_BACK) Director::instance().end();
        if (code == KeyCode::KEY_M) SoundSetting::toggle(sound);
    };
    Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

void HomeScene::btnCallBack(Ref* sender, ui::TouchEventType type) {
    // Only a completed press acts, so one tap cannot start two transitions through its earlier
    // touch events.
    if (type != ui::TouchEventType::ENDED) return;
    auto* node = dynamic_cast<Node*>(sender);
    if (!node) return;
    switch (node->getTag()) {
        case 1:
            Director::instance().replaceScene(
                TransitionCrossFade::create(0.5f, SelectScene::createScene()));
            break;
        case 2:
            AdmobHelper::sendEmail();
            break;
        case 3:
            AdmobHelper::rate();
            break;
        case 4:
            // Toggles through the pressed button itself, while the M key uses the one found by
            // name.
            SoundSetting::toggle(dynamic_cast<ui::Button*>(node));
            break;
        default:
            break;
    }
}
