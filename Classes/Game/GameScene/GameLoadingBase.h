// The level scene's first layer of concerns: the level's content. Builds the
// physics world, the map, the waiting row from the configuration table, the
// cloud, the laser and spark pools, the height limits and the first held object.
#pragma once

#include <box2d/box2d.h>

#include <string>
#include <vector>

#include "engine/scene/DrawNode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

class LoadingPhysicalMap;

class GameLoadingBase : public engine::Layer {
public:
    /// The configuration table of every level.
    static constexpr const char* CONFIG_FILE = "Game/GameScene/ConfigLevelFile.csv";
    /// The level's sprite sheets: frame list and picture.
    static constexpr const char* SHEETS[][2] = {
        {"Game/GameScene/GameImage_1.plist", "Game/GameScene/GameImage_1.png"},
        {"Game/GameScene/GameImage_2.plist", "Game/GameScene/GameImage_2.png"},
        {"Game/GameScene/GameImage_3.plist", "Game/GameScene/GameImage_3.png"},
    };
    /// Where the first waiting icon stands; the others follow 70 pixels apart.
    static constexpr float WAITING_ROW_X = 60, WAITING_ROW_Y = 550, WAITING_ROW_STEP = 70;

    /// The sprite frame of configuration kind code `code` (1 to 8), or null for another code.
    static const char* objectKindFrame(int code);
    /// The name (the object's kind from then on) of kind code `code`, or null.
    static const char* objectKindName(int code);
    /// The density of a dropped object of kind `name` on `level`.
    static float dropDensity(const std::string& name, int level);
    /// The frame of a light object (a tenth of the usual weight) instead of `frame`, or
    /// null when the picture has no light look.
    static const char* lightFrame(const std::string& frame);

    bool init() override;
    ~GameLoadingBase() override;

    /// Builds the level's content, in the order the scene's layers depend on.
    void loading();
    /// Fills the waiting row with this level's objects from the table `file`.
    void loadingCsvFile(const char* file);
    /// Reads the lowest allowed height and draws the cordon line under it.
    void setMinHeightAndCordon();
    /// Makes the seven parked laser beams and sparks with their animations.
    void loadingLaserAndSpark();
    /// Takes the next object of the waiting row and holds it at `p`, inside the allowed band.
    void updateFallSpt(engine::Vec2& p);

    b2World* world = nullptr;
    std::vector<engine::Sprite*> fallSptVector;
    engine::Sprite* fallSpt = nullptr;
    engine::Sprite* cloudSpt = nullptr;
    engine::DrawNode* aiderLineNode = nullptr;
    engine::Sprite* laserSpt[7] = {};
    engine::Sprite* sparkSpt[7] = {};
    float minHeight = 0;
    float maxHeight = 0;
    LoadingPhysicalMap* physicalMap = nullptr;
    std::vector<engine::Sprite*> laserSptVector;
    std::vector<engine::Sprite*> fallenSptVector;
    /// The level's row holds nothing to drop (it names none, a bad count, or none could
    /// be made): the hazards come as after a last drop. False when the row is missing.
    bool nothingToDrop = false;
    /// The level cannot be played: its map makes no orange and its row drops none (a
    /// missing or refused map, a misspelt or refused orange). It is never passed.
    bool levelRefused = false;

protected:
    GameLoadingBase() = default;
};
