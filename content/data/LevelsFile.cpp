/*
 * Parses levels.json into LevelData and refuses values that are well formed but could not work
 * together in a level. Parse runs ReadLevel on each entry, which reads the plain fields, then the
 * mission objects, then derives the finale from them, and only then reads the checkpoints, because
 * the finale decides whether the last of them ends the level. Once all levels are read, Parse
 * makes the checks that need the level's index or the planes. Each problem is raised through the
 * JsonField it concerns, so the DataError carries that field's path.
 */
#include "content/data/LevelsFile.h"

#include <string>

#include "content/data/GameTexts.h"
#include "content/data/JsonField.h"
#include "content/data/PlaneTypeNames.h"
#include "content/models/ModelCatalog.h"
#include "game/flight/LevelManager.h"

namespace {

constexpr float kLimit = Pose::kWorldLimit;
// How many of each a level may hold: a few times the busiest shipped level, so that a slip of the pen (a
// tour of thousands of shots that outlasts the level, thousands of fires that cost a frame each) is an
// error in the file rather than a level that cannot be played.
constexpr size_t kMostCheckPoints = 40;
// Applied to missionObjects.coins and spawnItems.coins separately, so one level can hold up to 128
// coins across the two lists.
constexpr size_t kMostCoins = 64;
constexpr size_t kMostFires = 16;
constexpr size_t kMostTourShots = 16;
constexpr size_t kMostSpawnedProps = 32;

// With null texts the check is skipped, which lets the levels be parsed without texts.json.
void CheckText(const JsonField& field, const std::string& id, const GameTexts* texts) {
    if (texts && !texts->Has(id)) field.Fail("no text \"" + id + "\" in texts.json");
}

// An empty caption counts as no caption and is not looked up. The lookup error is raised on the
// caption key rather than on the whole cut-scene.
CutsceneData ReadCutscene(const JsonField& field, const GameTexts* texts) {
    CutsceneData cutscene = CutsceneData::Read(field);
    if (!cutscene.caption.empty()) CheckText(field["caption"], cutscene.caption, texts);
    return cutscene;
}

// `last` means that this checkpoint ends the level, not merely that it stands at the end of the
// array: in a chain that leads to a mission it is false for every checkpoint. The has... flags
// guard the keys that belong to them, so those keys are required when the flag is true and not
// read when it is false.
CheckPointData ReadCheckPoint(const JsonField& c, bool last, const GameTexts* texts) {
    c.ExpectKeys({"position",
                  "rotation",
                  "size",
                  "spawnPoint",
                  "hasEndngCutscene",
                  "endingCutscene",
                  "endingCutsceneLength",
                  "hasFinalSpeed",
                  "finalSpeed",
                  "IsFinalForWarning",
                  "isLast",
                  "hasCheckPointCutscene",
                  "checkPointCutscene",
                  "checkpointCutsceneLength",
                  "hasCheckpointGameplay",
                  "currentGameplay",
                  "checkpointGameplayPos",
                  "hasEngineExplosion",
                  "hasAnalyticsLog",
                  "checkpointNoInAnalyticsLogging"});
    CheckPointData cp;
    cp.position = c["position"].Vec3(-kLimit, kLimit);
    if (c.Has("rotation")) cp.rotation = c["rotation"].Vec3(-360.0f, 360.0f);
    if (c.Has("size")) cp.size = c["size"].Vec3(2.0f, 2000.0f);
    if (c.Has("spawnPoint")) cp.spawnPoint = Pose::Read(c["spawnPoint"]);

    // The file may leave isLast out, and then it follows the position in the chain. A stated value
    // can only confirm that: isLast true on checkpoint 0 of a longer chain fails just below.
    cp.isLast = c["isLast"].BoolOr(last);
    if (cp.isLast != last)
        c["isLast"].Fail(last ? "the last checkpoint of the chain is the last one"
                              : "only the checkpoint that ends the level can be the last one (a chain that "
                                "leads to a mission has none)");

    cp.hasEndngCutscene = c["hasEndngCutscene"].BoolOr(false);
    if (cp.hasEndngCutscene) {
        if (!last) c["hasEndngCutscene"].Fail("only the last checkpoint can play its own ending cut-scene");
        cp.endingCutscene = ReadCutscene(c["endingCutscene"], texts);
        cp.endingCutsceneLength = c["endingCutsceneLength"].Number(0.5f, 120.0f);
    }

    cp.hasFinalSpeed = c["hasFinalSpeed"].BoolOr(false);
    if (cp.hasFinalSpeed) {
        if (!last) c["hasFinalSpeed"].Fail("only the last checkpoint can end the level with a slow pass");
        cp.finalSpeed = c["finalSpeed"].Number(0.5f, 200.0f);
    }
    cp.IsFinalForWarning = c["IsFinalForWarning"].BoolOr(false);

    cp.hasCheckPointCutscene = c["hasCheckPointCutscene"].BoolOr(false);
    // The mirror image of the ending cut-scene: this one is for checkpoints that the flight
    // continues from, so it is refused where the level ends.
    if (cp.hasCheckPointCutscene) {
        if (last) c["hasCheckPointCutscene"].Fail("the last checkpoint ends the level instead");
        cp.checkPointCutscene = ReadCutscene(c["checkPointCutscene"], texts);
        cp.checkpointCutsceneLength = c["checkpointCutsceneLength"].Number(0.5f, 120.0f);
    }

    cp.hasCheckpointGameplay = c["hasCheckpointGameplay"].BoolOr(false);
    if (cp.hasCheckpointGameplay) {
        // OneOf throws for any other name, so the final branch of the conditional below can only
        // be capture. A name added to this list needs its own branch there, or it would be read as
        // a capture.
        std::string gameplay = c["currentGameplay"].OneOf({"dropGameplay", "spray", "capture"});
        cp.currentGameplay = gameplay == "dropGameplay" ? gameplayType::dropGameplay
                             : gameplay == "spray"      ? gameplayType::spray
                                                        : gameplayType::capture;
        // A capture uses no pose from the checkpoint, so the key is neither required nor read for
        // it. ReadLevel asks for a captureCamera on the level instead.
        if (cp.currentGameplay != gameplayType::capture)
            cp.checkpointGameplayPos = Pose::Read(c["checkpointGameplayPos"]);
    }
    cp.hasEngineExplosion = c["hasEngineExplosion"].BoolOr(false);
    // Tests the values stored above, so it has to stay after the reading of isLast, the cut-scene
    // flag and the gameplay flag.
    if (cp.hasEngineExplosion && (cp.isLast || cp.hasCheckPointCutscene || cp.hasCheckpointGameplay))
        c["hasEngineExplosion"].Fail(
            "the engine explosion goes off at a plain pass, not at a last checkpoint, "
            "a cut-scene or a gameplay");
    cp.hasAnalyticsLog = c["hasAnalyticsLog"].BoolOr(false);
    if (cp.hasAnalyticsLog)
        cp.checkpointNoInAnalyticsLogging = c["checkpointNoInAnalyticsLogging"].Int(0, 1000);
    return cp;
}

// ReadLevel passes the field without checking that it is there, so an absent object is normal and
// gives a MissionObjects with nothing set. For the keys inside, being present is what switches a
// mission object on.
LevelData::MissionObjects ReadMissionObjects(const JsonField& m) {
    LevelData::MissionObjects objects;
    if (!m.present()) return objects;
    m.ExpectKeys({"dropZone", "fires", "captureTarget", "fuelFiller", "coins", "spawnItems", "intelTarget",
                  "celebrity", "enemyJets"});
    if (JsonField drop = m["dropZone"]; drop.present()) {
        drop.ExpectKeys({"position"});
        objects.dropZone = drop["position"].Vec3(-kLimit, kLimit);
    }
    if (m.Has("fires")) {
        // A list that is given must have at least one entry, so a level without fires leaves the
        // key out instead of writing []. The same holds for the coin, prop and jet lists below.
        for (const JsonField& f : m["fires"].Elements(1, kMostFires)) {
            f.ExpectKeys({"position", "size"});
            objects.fires.push_back(
                {f["position"].Vec3(-kLimit, kLimit), f["size"].NumberOr(1.0f, 0.1f, 10.0f)});
        }
    }
    if (m.Has("captureTarget")) objects.captureTarget = PropData::Read(m["captureTarget"]);
    if (JsonField fuel = m["fuelFiller"]; fuel.present()) {
        fuel.ExpectKeys({"position", "rotation", "size"});
        MissionData::Tanker tanker;
        tanker.pose.position = fuel["position"].Vec3(-kLimit, kLimit);
        // Rotation and size are stored only when given; otherwise the defaults of the Tanker type
        // stand.
        if (fuel.Has("rotation")) tanker.pose.rotation = fuel["rotation"].Vec3(-360.0f, 360.0f);
        if (fuel.Has("size")) tanker.size = fuel["size"].Vec3(20.0f, 2000.0f);
        objects.fuelFiller = tanker;
    }
    if (m.Has("coins"))
        for (const JsonField& coin : m["coins"].Elements(1, kMostCoins))
            objects.coins.push_back(coin.Vec3(-kLimit, kLimit));
    if (JsonField spawn = m["spawnItems"]; spawn.present()) {
        spawn.ExpectKeys({"coins", "props"});
        MissionData::SpawnItems items;
        if (spawn.Has("coins"))
            for (const JsonField& coin : spawn["coins"].Elements(1, kMostCoins))
                items.coins.push_back(coin.Vec3(-kLimit, kLimit));
        if (spawn.Has("props"))
            for (const JsonField& prop : spawn["props"].Elements(1, kMostSpawnedProps))
                items.props.push_back(PropData::Read(prop));
        // Catches a group that was left out. An empty list has already failed in Elements, so
        // after this check a stored spawnItems has at least one coin and one prop.
        if (items.coins.empty() || items.props.empty())
            spawn.Fail("expected two item groups, \"coins\" and \"props\", each with at least one item");
        objects.spawnItems = std::move(items);
    }
    if (JsonField intel = m["intelTarget"]; intel.present()) {
        intel.ExpectKeys({"position"});
        objects.intelTarget = intel["position"].Vec3(-kLimit, kLimit);
    }
    if (JsonField celebrity = m["celebrity"]; celebrity.present()) {
        celebrity.ExpectKeys({"center", "radius", "speed", "look"});
        MissionData::Celebrity who;
        who.flight = CirclingFlight::Read(celebrity);
        if (celebrity.Has("look")) {
            // The name is checked against the model catalogue now, so a wrong look is reported
            // with its place in the file. Without the key the type's default look stays.
            who.look = celebrity["look"].String();
            if (!ModelCatalog::IsPlaneLook(who.look)) celebrity["look"].Fail("expected a plane look");
        }
        objects.celebrity = who;
    }
    if (m.Has("enemyJets"))
        for (const JsonField& jet : m["enemyJets"].Elements(1, 8)) {
            jet.ExpectKeys({"center", "radius", "speed"});
            objects.enemyJets.push_back(CirclingFlight::Read(jet));
        }
    return objects;
}

// Which mission the chain leads to: one at most, since the first to finish would end the level.
MissionFinale ReadFinale(const JsonField& l, const LevelData& level) {
    const LevelData::MissionObjects& m = level.missionObjects;
    const JsonField objects = l["missionObjects"];
    // Holds the missions found, in the order they are tested, each with its JSON key for the
    // error. If a level has both fuelFiller and celebrity, the error is raised on celebrity, the
    // second entry, and names fuelFiller as the one already there.
    std::vector<std::pair<MissionFinale, const char*>> asked;
    if (m.fuelFiller) asked.emplace_back(MissionFinale::Fuel, "fuelFiller");
    if (m.CoinCount() > 0) asked.emplace_back(MissionFinale::Coins, "coins");
    if (m.intelTarget) asked.emplace_back(MissionFinale::Intel, "intelTarget");
    if (m.celebrity) asked.emplace_back(MissionFinale::Celebrity, "celebrity");
    if (!m.enemyJets.empty()) asked.emplace_back(MissionFinale::EnemyJets, "enemyJets");
    if (asked.size() > 1)
        objects[asked[1].second].Fail(
            std::string("a level ends through one mission, and this one already has ") + asked[0].second);
    // The two sides differ exactly when one of launcher and jets is present without the other.
    // Both or neither passes, and the message is picked by which one the level has.
    if (level.hasHomingMissile != !m.enemyJets.empty())
        l["hasHomingMissile"].Fail(level.hasHomingMissile
                                       ? "the missile launcher needs missionObjects.enemyJets to shoot at"
                                       : "enemy jets are shot down with the launcher: set hasHomingMissile");
    // Too few coins would leave the level with no way to end. The error goes to the coins list
    // when it has entries, and otherwise to spawnItems, where the coins must then have come from.
    if (m.CoinCount() > 0 && m.CoinCount() < LevelManager::kCoinsToFinish)
        objects[m.coins.empty() ? "spawnItems" : "coins"].Fail(
            "the level ends at coin " + std::to_string(LevelManager::kCoinsToFinish) + ", it has only " +
            std::to_string(m.CoinCount()));
    if ((m.intelTarget || m.celebrity) && level.planeAltitudemeasure)
        l["planeAltitudemeasure"].Fail(
            "the altitude ceiling and the distance missions share one countdown: leave the ceiling out");
    // None tells ReadLevel that no mission follows the chain, so its last checkpoint has to end
    // the level.
    return asked.empty() ? MissionFinale::None : asked[0].first;
}

LevelData ReadLevel(const JsonField& l, const GameTexts* texts) {
    l.ExpectKeys({"name",
                  "currentSkybox",
                  "currentType",
                  "reward",
                  "message",
                  "missionText",
                  "spwanPoint",
                  "SecondSpawnPoint",
                  "hasGravity",
                  "hasInitialSpeed",
                  "initialSpeed",
                  "normalEndingCutscenePosOffset",
                  "hasTutorial",
                  "tutorial",
                  "hasInitialCutscene",
                  "startingCutscene",
                  "startingCutsceneSound",
                  "hasSlider",
                  "planeAltitudemeasure",
                  "hasHomingMissile",
                  "hasPathMove",
                  "pathmanage",
                  "hasDemoPlane",
                  "missionObjects",
                  "captureCamera",
                  "demoFlight",
                  "checkPoints"});
    LevelData level;
    level.name = l["name"].String();
    level.currentSkybox = l["currentSkybox"].OneOf({"Day", "Night"}) == "Night" ? skybox::Night : skybox::Day;
    level.currentType = PlaneTypeNames::Read(l["currentType"]);
    level.reward = l["reward"].Int(0, 1000000);
    level.message = l["message"].String();
    CheckText(l["message"], level.message, texts);
    level.missionText = l["missionText"].String();
    CheckText(l["missionText"], level.missionText, texts);

    level.spwanPoint = Pose::Read(l["spwanPoint"]);
    if (l.Has("SecondSpawnPoint")) level.SecondSpawnPoint = Pose::Read(l["SecondSpawnPoint"]);
    level.hasGravity = l["hasGravity"].BoolOr(true);
    level.hasInitialSpeed = l["hasInitialSpeed"].BoolOr(false);
    // The fallback of 0 serves levels that start without a set speed. When hasInitialSpeed is
    // true, the next check refuses an absent key, so that 0 is not taken for a designer's choice.
    level.initialSpeed = l["initialSpeed"].NumberOr(0.0f, 0.0f, 1.0f);
    if (level.hasInitialSpeed && !l.Has("initialSpeed"))
        l["initialSpeed"].Fail(
            "missing, expected a number from 0 to 1 (hasInitialSpeed sets the throttle to it)");
    level.normalEndingCutscenePosOffset =
        l["normalEndingCutscenePosOffset"].NumberOr(0.0f, -1000.0f, 1000.0f);
    level.hasTutorial = l["hasTutorial"].BoolOr(false);
    // The flag and the name must agree in both directions: true without a tutorial name fails in
    // OneOf, and a name without the flag fails in the else branch rather than being ignored.
    if (level.hasTutorial) {
        level.tutorial = l["tutorial"].OneOf({"takeOff", "controls"}) == "takeOff"
                             ? LevelData::Tutorial::TakeOff
                             : LevelData::Tutorial::Controls;
    } else if (l.Has("tutorial")) {
        l["hasTutorial"].Fail(
            "missing or false, but the level names a tutorial (set it to true or drop tutorial)");
    }
    level.hasInitialCutscene = l["hasInitialCutscene"].BoolOr(false);
    if (level.hasInitialCutscene) {
        for (const JsonField& shot : l["startingCutscene"].Elements(1, kMostTourShots))
            level.startingCutscene.push_back(CameraShot::Read(shot, true));
        level.startingCutsceneSound = l["startingCutsceneSound"].BoolOr(false);
    } else {
        // Tour keys without the flag are an error too, since the tour would otherwise be dropped
        // silently. The error is raised on the flag, the field that has to change if the tour is
        // wanted.
        for (const char* key : {"startingCutscene", "startingCutsceneSound"})
            if (l.Has(key))
                l["hasInitialCutscene"].Fail(std::string("missing or false, but the level has ") + key +
                                             " (set it to true or drop the tour)");
    }
    level.hasSlider = l["hasSlider"].BoolOr(false);
    level.planeAltitudemeasure = l["planeAltitudemeasure"].BoolOr(false);
    level.hasHomingMissile = l["hasHomingMissile"].BoolOr(false);
    level.hasPathMove = l["hasPathMove"].BoolOr(false);
    // A path needs at least two waypoints, a start and somewhere to go. No upper count is set
    // here, and without the flag pathmanage is not read.
    if (level.hasPathMove)
        for (const JsonField& point : l["pathmanage"].Elements(2))
            level.pathmanage.push_back(point.Vec3(-kLimit, kLimit));
    level.hasDemoPlane = l["hasDemoPlane"].BoolOr(false);
    level.missionObjects = ReadMissionObjects(l["missionObjects"]);
    if (l.Has("captureCamera")) level.captureCamera = CameraShot::Read(l["captureCamera"]);
    if (JsonField demo = l["demoFlight"]; demo.present()) {
        demo.ExpectKeys({"moveTo", "moveSeconds", "rollDegrees", "rollSeconds", "rollDelay"});
        LevelData::DemoFlight flight;
        flight.moveTo = demo["moveTo"].Vec3(-kLimit, kLimit);
        flight.moveSeconds = demo["moveSeconds"].Number(0.5f, 120.0f);
        // The fallbacks are the members' own initial values, so the defaults live only in
        // LevelData::DemoFlight. moveTo and moveSeconds have no fallback and must be stated.
        flight.rollDegrees = demo["rollDegrees"].NumberOr(flight.rollDegrees, -1440.0f, 1440.0f);
        flight.rollSeconds = demo["rollSeconds"].NumberOr(flight.rollSeconds, 0.1f, 60.0f);
        flight.rollDelay = demo["rollDelay"].NumberOr(flight.rollDelay, 0.0f, 60.0f);
        level.demoFlight = flight;
        if (!level.hasDemoPlane) l["hasDemoPlane"].Fail("a level with a demo flight needs the demo plane");
    }

    // Needs hasHomingMissile, planeAltitudemeasure and missionObjects already filled in, and must
    // run before the chain is read, because endsLevel below depends on the finale.
    level.finale = ReadFinale(l, level);

    std::vector<JsonField> chain = l["checkPoints"].Elements(1, kMostCheckPoints);
    for (size_t i = 0; i < chain.size(); ++i) {
        // In a chain of 5 with no mission, only i = 4 gives true (4 + 1 == 5). If the same level
        // has a coin mission, all five get false, and an isLast or an ending cut-scene on any of
        // them is refused.
        const bool endsLevel = i + 1 == chain.size() && level.finale == MissionFinale::None;
        CheckPointData cp = ReadCheckPoint(chain[i], endsLevel, texts);
        // What a checkpoint needs from its level is checked in this loop, because ReadCheckPoint
        // sees only the checkpoint's own object.
        if (cp.hasCheckPointCutscene && !level.SecondSpawnPoint)
            l["SecondSpawnPoint"].Fail("missing, checkPoints[" + std::to_string(i) +
                                       "] plays a cut-scene that puts the plane there");
        if (cp.hasCheckpointGameplay) {
            const JsonField gameplay = chain[i]["currentGameplay"];
            // Each gameplay works with objects that the level supplies, so a missing one is
            // reported on the checkpoint that asks for it. A new gameplayType needs a case here as
            // well as a name in ReadCheckPoint.
            switch (cp.currentGameplay) {
                case gameplayType::dropGameplay:
                    if (!level.missionObjects.dropZone)
                        gameplay.Fail("a drop needs the level's missionObjects.dropZone");
                    break;
                case gameplayType::spray:
                    if (level.missionObjects.fires.empty())
                        gameplay.Fail("a spray needs the level's missionObjects.fires");
                    if (!level.hasSlider)
                        gameplay.Fail("a spray drains the water bar: the level needs hasSlider");
                    break;
                case gameplayType::capture:
                    if (!level.captureCamera || !level.missionObjects.captureTarget)
                        gameplay.Fail(
                            "a capture needs the level's captureCamera and missionObjects.captureTarget");
                    break;
            }
        }
        // cp is moved from here, so any further check on it belongs above this line.
        level.checkPoints.push_back(std::move(cp));
    }
    // Has to follow the loop, because HasGameplay searches level.checkPoints, which is complete
    // only now. Fuel and a checkpoint gameplay would both drive the one bar, so a refuelling level
    // may have none of the three gameplays.
    if (level.missionObjects.fuelFiller) {
        const JsonField fuel = l["missionObjects"]["fuelFiller"];
        if (!level.hasSlider)
            l["hasSlider"].Fail("the fuel gauge is the level's bar: a refuelling needs hasSlider");
        for (gameplayType type : {gameplayType::dropGameplay, gameplayType::spray, gameplayType::capture})
            if (level.HasGameplay(type))
                fuel.Fail(
                    "the end of a checkpoint gameplay refills the level's bar, which here is the fuel gauge");
    }
    return level;
}

}  // namespace

// Either pointer may be null, which skips the checks against that file while all others still run.
// The returned levels keep the order of the file, and their index is the level number used in the
// checks below.
std::vector<LevelData> LevelsFile::Parse(std::string_view text, const GameTexts* texts,
                                         const std::vector<PlaneData>* planes) {
    // Must stay alive for the whole function: root and entries point into it, and entries is still
    // used for errors after all levels have been read.
    nlohmann::json document = JsonField::ParseDocument(text, kName);
    JsonField root = JsonField::Root(document, kName);
    root.ExpectKeys({"levels"});
    // The same number as minimum and maximum demands exactly kLevelCount entries, so one level too
    // few or too many is an error.
    std::vector<JsonField> entries = root["levels"].Elements(kLevelCount, kLevelCount);
    std::vector<LevelData> levels;
    for (const JsonField& entry : entries)
        levels.push_back(ReadLevel(entry, texts));

    // A second pass, in which entries[i] is still the JSON of levels[i], so an error found here
    // can point at the right place in the file.
    for (size_t i = 0; i < levels.size(); ++i) {
        // Levels count from 0 here, so level 1 is the second entry of the array.
        if (levels[i].demoFlight && i != 1)
            entries[i]["demoFlight"].Fail("the demo flight plays on level 1 only");
        // Normal accepts any plane, so there is nothing to look for. For another type, at least
        // one plane in the list must have it, or no player could ever fly the level.
        if (!planes || levels[i].currentType == planeTypes::Normal) continue;
        bool flyable = false;
        for (const PlaneData& plane : *planes)
            flyable = flyable || plane.type == levels[i].currentType;
        if (!flyable)
            entries[i]["currentType"].Fail("no plane in planes.json is a " +
                                           PlaneTypeName(levels[i].currentType));
    }
    // Stricter than the loop above, where any plane of the type will do: the first level has to
    // suit the first plane in the list. If level 0 needs a type that only the third plane has, the
    // loop accepts it and this check refuses it. The test for an empty list comes first because
    // front() needs an element.
    if (planes && !planes->empty() && levels[0].currentType != planeTypes::Normal &&
        levels[0].currentType != planes->front().type)
        entries[0]["currentType"].Fail("the first plane (a " + PlaneTypeName(planes->front().type) +
                                       ") must be able to fly the first level");
    return levels;
}
