#include "tools/play/demo_parts.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>

#include "engine/cutscene.h"
#include "engine/demo.h"
#include "engine/fatal_error.h"
#include "engine/game_clock.h"
#include "engine/main_loop.h"
#include "engine/shell_state.h"
#include "engine/switches.h"
#include "items/inventory_objects_words.h"
#include "platform/backend.h"
#include "platform/local_time.h"
#include "platform/window.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/disc.h"
#include "runtime/game_tick.h"
#include "runtime/inventory.h"
#include "runtime/inventory_words.h"
#include "runtime/random.h"
#include "scenes/colony/cavern_hub_words.h"
#include "scenes/colony/colony_characters_words.h"
#include "scenes/colony/fountain_plaza_words.h"
#include "scenes/colony/locker.h"
#include "scenes/colony/own_chamber_words.h"
#include "scenes/colony/secret_door_words.h"
#include "scenes/late/ship_chapter_words.h"
#include "scenes/shared/idioms.h"
#include "state/save_file.h"
#include "state/save_request.h"
#include "tools/greybox/greybox.h"
#include "tools/play/city_return_road.h"
#include "tools/play/colony_return_road.h"
#include "tools/play/colony_road.h"
#include "tools/play/escape_road.h"
#include "tools/play/first_chapter_road.h"
#include "tools/play/other_world_road.h"
#include "tools/play/ship_road.h"
#include "tools/play/ship_road_c.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t mainMenu = 1;
constexpr int32_t newGameDemo = 10000;  // no save has it: its load is a new game
// The stamp every save of the parts carries.
constexpr PlatLocalTime madeAt{2001, 3, 12, 1, 12, 0, 0, 0};
// About 3 s of frames between a stop and the demo's last event.
constexpr int tailFrames = 90;
// A 33 ms frame of the clock, and a little more.
constexpr int32_t frameUnits = 2200;
// The drone's line comes this long after the ring-lock door opened.
constexpr int32_t dronesDelay = 0xA0000;

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The files a game writes or the maker makes: saves, demos, the list, settings and the log.
bool GameFile(const std::string& name) {
    const std::string n = Upper(name);
    const bool save = n.size() > 8 && n.substr(n.size() - 4) == ".SAV" &&
                      (n.rfind("QUIL", 0) == 0 || n.rfind("QDMO", 0) == 0);
    return save || n == "QUILDEMO.LST" || n == "THEQUIL.INI" || n == "ERROR.LOG";
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Checksum(const std::string& bytes) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

std::map<std::string, std::string> ReadChecksums(const fs::path& file) {
    std::map<std::string, std::string> sums;
    std::istringstream in(ReadBytes(file));
    std::string name, sum;
    while (in >> name >> sum) sums[name] = sum;
    return sums;
}

std::string DemoName(int32_t part) {
    char name[24];
    std::snprintf(name, sizeof name, "QDMO%03d.SAV", static_cast<int>(part));
    return name;
}

std::string SaveName(int32_t slot) {
    char name[24];
    std::snprintf(name, sizeof name, "QUIL%03d.SAV", static_cast<int>(slot));
    return name;
}

class Maker {
public:
    Maker(const std::string& work, DemoPartsResult* result) : work(work), result(result) {}

    bool Start() {
        DriverOptions options;
        options.frameMs = kDemoStepMs;
        options.oneMessageAFrame = true;
        options.switches = "/enablerecorddemo";
        if (!game.Start(work, options)) return Failed("the start", "the game did not start");
        return Wait(
            "the start", [] { return currentScene == mainMenu; }, 300, "the main menu");
    }
    void Stop() { game.Stop(); }

    // Records demo `number` from the load of its slot: `play` plays the part up to its stop
    // (`stop`: the part over, unless given); the last event a mouse move `tail` frames after
    // it, then F6.
    bool Record(
        const std::string& part, int32_t number, int32_t startScene,
        const std::function<bool()>& play, const std::function<int()>& tail,
        const std::function<bool()>& stop = [] { return demoPartOver != 0; }) {
        this->part = part;
        if (!StartDemoRecording(number)) return Failed(part, "the demo file cannot be made");
        loadSlot = number;
        memorySnapshot = 0;
        saveLoadRequest = saveLoadLoad;
        if (!Wait(
                part, [startScene] { return saveLoadRequest == 0 && currentScene == startScene; },
                300, "the part's start"))
            return false;
        if (!play() || game.failed) return Failed(part, game.failure);
        if (!Wait(part, stop, 300, "the part's stop")) return false;
        game.RunFrames(tail());
        game.Hover(cursorX == 320 ? 330 : 320, 240);
        game.PressKey(vkF6, 0, false);
        if (demoState != demoNone) return Failed(part, "F6 did not end the recording");
        CloseDemoFile();
        result->partsPlayed.push_back(part);
        return Healthy();
    }

    // From a stop, the next part's save, taken as a player could take it: an item flying
    // to the inventory or the hand has landed first. `standAsPlaced` puts the actors where
    // the part's start places them (the scripts may have begun to turn them since).
    bool Save(int32_t slot, const char* description,
              const std::function<void()>& standAsPlaced = {}) {
        game.FlyHome();
        if (game.failed) return Failed(part, game.failure);
        ToASecondsSecondHalf();
        if (standAsPlaced) standAsPlaced();
        SetSaveDescription(description);
        memorySnapshot = 0;
        saveSlot = slot;
        saveLoadRequest = saveLoadSave;
        if (!Wait(
                part, [] { return saveLoadRequest == 0; }, 10, "the save"))
            return false;
        if (!fs::exists(work + "/" + SaveName(slot)))
            return Failed(part, "save " + std::to_string(slot) + " was not written");
        return Healthy();
    }

    bool Wait(const std::string& where, const std::function<bool()>& done, int limit,
              const std::string& what) {
        if (game.RunUntil(done, limit, what) < 0) return Failed(where, game.failure);
        return Healthy();
    }

    // Runs frames until `done`, each film on the way cut short with Esc (the maker's own
    // steps between the recordings: a film plays on to the same follow-up).
    bool SkipFilmsUntil(const std::function<bool()>& done, int limit, const std::string& what) {
        for (int n = 0; n < limit; n++) {
            if (done()) return Healthy();
            if (currentCutscene != nullptr && cutsceneState > 0 && cutsceneState < 1000)
                game.PressKey(vkEscape);
            else
                game.RunFrames(1);
        }
        return Failed(part, "waited " + std::to_string(limit) + " frames for " + what);
    }

    // Frames until the clock stands in the second half of a second: the save's header then
    // names the play time (seconds rounded up) that a load makes its base (rounded).
    void ToASecondsSecondHalf() {
        for (int i = 0; i < 40 && (gameClock & 0xFFFF) < 0x8000; i++) game.RunFrames(1);
    }

    // No fatal error so far.
    bool Healthy() {
        if (closingAfterError || fs::exists(work + "/ERROR.LOG"))
            return Failed(part, std::string("a fatal error: ") + errorText);
        return true;
    }

    bool Failed(const std::string& where, const std::string& why) {
        if (result->error.empty()) result->error = where + ": " + why;
        return false;
    }

    GameDriver game;
    std::string work;
    std::string part;
    DemoPartsResult* result;
};

// D1: a new game to the opened ring-lock door of 109; save 5 from there: the open door leads
// on into 110 as from 109 with the drone's line pending, and the lever's narrow escape.
bool FirstRooms(Maker& m) {
    int32_t opened = 0;
    const auto none = [] {};
    const bool played = m.Record(
        "D1 first rooms", newGameDemo, 101,
        [&] {
            return first_road::IntoTheMedicalRoom(m.game, none) &&
                   first_road::FetchTheTwoRings(m.game, none) &&
                   first_road::ToTheOpenedLock(m.game, none, opened);
        },
        [&] {
            // Before the drone's line, 10 s after the lock opened.
            int frames = 0;
            while (frames < tailFrames &&
                   GameTimeDiff(ClockPlus(frameUnits * 2), opened) < dronesDelay)
                m.game.RunFrames(1), frames++;
            return 0;
        });
    if (!played) return false;
    demoPartOver = 0;  // as a load clears it
    nextScene = 110;
    // The hero goes through as soon as the door opens: the drone's death as far off as then.
    gameOverTime = ClockPlus(0x90000);
    if (!m.Wait(
            m.part, [] { return currentScene == 110; }, 10, "the robot control room"))
        return false;
    if (!first_road::TheLeverPulled(m.game)) return m.Failed(m.part, m.game.failure);
    return m.Save(5, "DEMO PART 2 - ROBOT CONTROL ROOM");
}

// D2: from save 5 to the cone on the tiles of 118; save 6 from there: film 2 into 117.
bool RobotRooms(Maker& m) {
    const bool played = m.Record(
        "D2 robot rooms", 5, 110,
        [&] { return first_road::FromTheRobotRoomToThePuzzle(m.game, [] {}); },
        [] { return tailFrames; });
    if (!played) return false;
    demoPartOver = 0;  // as a load clears it
    m.game.RightClickItemBack();
    PlayCutscene(2);
    if (!m.Wait(
            m.part, [] { return currentScene == 117; }, 3000, "film 2 and the way into 117"))
        return false;
    m.game.RunFrames(2);
    return m.Save(6, "DEMO PART 3 - ESCAPE");
}

// Where D3's demo ends short of the part's stop (no road beyond holds for a replay): the first
// night, the RIPPER gone to bed, the hero back in the chambers corridor (350) from his chamber.
bool D3DemoOver() {
    return currentScene == 350 && ripperState == 0 && ownChamberLockerSetUp != 0;
}

// A failed stage named in the driver's failure.
bool Stage(Maker& m, const char* name, bool ok) {
    if (!ok) m.game.failure = std::string(name) + ": " + m.game.failure;
    return ok;
}

// What the rest of D3 leaves, written over save 6's state (loaded again: the first pass played
// only in part leaves its characters between the roads D4's takes up): the aliens' talk of 117
// ended, the first arrival's inventory and what the first pass gives the hero (the BIOCONTAINER
// still in his body, the PAGER'S CARD, the NOTEBOOK with the diary's star map; the panel at its
// first item), the plaza's first set-up and the secret chambers found (the RIPPER's meeting
// had), his chamber's lock set up as opening it on the first night does; then scene 408, where
// D3 stops at the takeoff. The
// TILES too: fetched in D4 from the chamber, the road crosses the tunnel door and the plaza when
// the colonists placed by the return arrival first roam, at drawn times, and a replay from
// another Random state may find one standing in the door's click point.
bool TheRestOfTheFirstPassWritten(Maker& m) {
    demoPartOver = 0;
    loadSlot = 6;
    memorySnapshot = 0;
    saveLoadRequest = saveLoadLoad;
    if (!m.Wait(
            m.part, [] { return saveLoadRequest == 0 && currentScene == 117; }, 300,
            "save 6 loaded"))
        return false;
    EndConversation();
    while (inventoryCount > 0) RemoveInventoryEntryAt(0);
    for (int32_t item : {itemBiocontainer9, itemScrewdriver, itemSecretSign, itemRobotHand,
                         itemPagersCard, itemNotebook153, itemTiles150})
        AddInventoryItem(item);
    inventoryFirstSlot = 0;  // the panel opens on the new list's first item, not save 6's place
    colonySetUpDone = 1;     // the plaza's first set-up
    secretChambersStage = 2;
    SetUpLocker(2, ownChamberLockerCells);
    ownChamberLockerSetUp = 1;
    nextScene = 408;
    return m.Wait(
        m.part, [] { return currentScene == 408; }, 10, "the cockpit");
}

// D3: from save 6 (117, the aliens' talk running), the escape through films 4, 10 and 11 into
// the colony's first arrival, the RIPPER's first day to his night walk and the hero's chamber,
// whose lock is opened once so that its scramble is drawn now and kept by the saves after.
// There, with the RIPPER gone to bed, the demo ends. On from there no road holds for a replay:
// the colonists met next (SEBASTIAN in the toilet, the GAMBLER, the HACKER) stand where a draw
// made as they walk in puts them; RITA leaves her room only on her rounds, at drawn times (the
// PREACHER's word that sends her off is asked in his room, behind the church door's doorway,
// which ends the part), and the repaired PAGER'S CARD comes back only when the doctor's talk
// after the PREACHER's trap, in that room too, sends the HACKER. So the maker writes what the
// rest of the first pass and the city leave, and enters 408, D3's stop.
bool EscapeColonyCity(Maker& m) {
    const auto none = [] {};
    colony_road::StepTrail trail;
    const bool recorded = m.Record(
        "D3 escape, colony, city", 6, 117,
        [&] {
            return Stage(m, "the aliens' talk", escape_road::TheAliensTalk(m.game, none)) &&
                   Stage(m, "into the vents", escape_road::EscapeIntoTheVents(m.game, none)) &&
                   Stage(m, "to 103", escape_road::ThroughTheVentsTo103(m.game, none)) &&
                   Stage(m, "the necklace", escape_road::TheNecklaceOff(m.game, none)) &&
                   Stage(m, "the robot's station",
                         escape_road::TheRobotAtItsStation(m.game, none)) &&
                   Stage(m, "the container", escape_road::IntoTheContainer(m.game, none)) &&
                   Stage(m, "into the colony", escape_road::IntoTheColony(m.game, none)) &&
                   Stage(m, "the first talk",
                         colony_road::TheFirstTalk(m.game, 5030, trail, none)) &&
                   Stage(m, "the tour", colony_road::TheTour(m.game, trail, none)) &&
                   Stage(m, "the interview", colony_road::TheInterview(m.game, 40, trail, none)) &&
                   Stage(m, "the night walk", colony_road::TheNightWalk(m.game, trail, none)) &&
                   Stage(m, "the chamber door", colony_road::TheChamberDoor(m.game, trail, none)) &&
                   Stage(m, "the chamber's lock",
                         colony_return_road::TheOwnChamberLockSetUp(m.game));
        },
        [] { return tailFrames; }, D3DemoOver);
    return recorded && TheRestOfTheFirstPassWritten(m);
}

// A part's save from the stop before it: `film` requested as a script does (cut short) until
// `arrived`, the arrival run two frames, the save.
bool FilmThenSave(Maker& m, int32_t film, const std::function<bool()>& arrived,
                  const std::string& what, int32_t slot, const char* description,
                  const std::function<void()>& standAsPlaced = {}) {
    PlayCutscene(film);
    if (!m.SkipFilmsUntil(arrived, 600, what)) return false;
    m.game.RunFrames(2);
    return m.Save(slot, description, standAsPlaced);
}

// D4: save 7 from D3's stop by film 5 from 408, whose chain ends in 301's return arrival, with
// RITA's crystal topic written as told (no play reaches it before the part's stop); from its
// load, the colony's return road to the OBJECT taken in 328.
bool ColonyAgain(Maker& m) {
    m.part = "D4 colony again";
    demoPartOver = 0;  // as a load clears it
    colony_return_road::TheCrystalTopicWritten();
    if (!FilmThenSave(
            m, 5, [] { return currentScene == 301 && returnArrivalFrame >= 1; },
            "films 5 and 6 and the return arrival", 7, "DEMO PART 4 - BACK IN THE COLONY"))
        return false;
    const auto none = [] {};
    return m.Record(
        "D4 colony again", 7, 301,
        [&] {
            return colony_return_road::ToThePreachersRoom(m.game, none) &&
                   colony_return_road::ToTheSecretChambers(m.game, none) &&
                   colony_return_road::IntoTheDiary(m.game, none) &&
                   colony_return_road::TheTilesAndTheObject(m.game, none);
        },
        [] { return tailFrames; });
}

// D5: save 8 from D4's stop: the items of the colony's first pass that the part's road needs,
// when the roads before it have not gathered them (the MEMORIZER from the control room's
// cabinet, the IMPLANT GUN from the office; the stand-in for D3's road gives neither), written;
// then the departure's scene 372 requested as from the plaza (315), as the cutscene screen
// requests a scene, with Gowddeln's call running (its entry sends the OBJECT, in hand since
// 328, back to the inventory: the save waits for it to land). From its load, the departure and
// the city's second visit to the follow-me walk in 508 after film 19.
bool CityAgain(Maker& m) {
    m.part = "D5 city again";
    demoPartOver = 0;  // as a load clears it
    m.game.FlyHome();
    for (int32_t item : {itemMemorizer, itemImplantGun})
        if (!HasItem(item)) AddInventoryItem(item);
    if (!HasItem(itemBiocontainer1) && !HasItem(itemBiocontainer8))
        AddInventoryItem(itemBiocontainer1);
    currentScene = 315;
    nextScene = 372;
    if (!m.Wait(
            m.part, [] { return currentScene == 372 && conversation != 0; }, 10,
            "the departure and Gowddeln's call"))
        return false;
    m.game.RunFrames(2);
    if (!m.Save(8, "DEMO PART 5 - BACK TO THE CITY")) return false;
    const auto none = [] {};
    return m.Record(
        "D5 city again", 8, 372,
        [&] {
            return city_return_road::LeaveTheColony(m.game, none) &&
                   city_return_road::TheBriefingAndTheMask(m.game, none) &&
                   city_return_road::ToTheAstrodrome(m.game, none) &&
                   city_return_road::TheGreyImplanted(m.game, none) &&
                   city_return_road::TheImplantIntoTheBody(m.game, none) &&
                   city_return_road::BloomsTalkAndTheFollowWalk(m.game, none);
        },
        [] { return tailFrames; });
}

// D6: save 9 from the stop before it by film 21, whose follow-up is the cargo bay as from the
// city's speeder dock (the ship chapter's start); from its load, the ship's road to film 22:
// the FULL GAS TANK fetched by BLOOM at WALKER's request, BLOOM's talk and the wait, the crew's
// call, the communicators and the tools shared, BLOOM in the booth, the switch to WALKER, the
// trap set in the container, his ride and the search to the scan in 514; then the hunt, the
// SEC.CARD, the shutdown, the pod-9 request, the vitrifax and the stasis, film 22 into 801.
bool Ship(Maker& m) {
    m.part = "D6 ship";
    demoPartOver = 0;  // as a load clears it
    if (heldItem != 0) m.game.RightClickItemBack();
    // The chapter's start places the hero at (390, 290) facing 2 and BLOOM at (522, 292)
    // facing 6; in its first frames she turns to him, and a save taken then would hold her
    // half turned. The save holds them as placed: loaded, she turns as at the start.
    const auto asTheStartPlacesThem = [] {
        PlacePlayer(390, 290, 2);
        InitActor(partnerActor, 522, 292, 6);
    };
    if (!FilmThenSave(
            m, 21, [] { return currentScene == 502; }, "film 21 and the cargo bay", 9,
            "DEMO PART 6 - ABOARD THE SHIP", asTheStartPlacesThem))
        return false;
    GameTalk talk(m.game);
    const ship_c::Talk shipTalk = ship_c::GameInputTalk(m.game, talk);
    const ShipMilestone none = [](const char*) {};
    return m.Record(
        "D6 ship", 9, 502,
        [&] {
            GameDriver& game = m.game;
            return ship_road::TheFullTank(game, talk, none) &&
                   ship_road::WaitForTheCall(game, talk, none) &&
                   ship_road::TheCrewCall(game, none) && ship_road::TheFarewell(game, talk, none) &&
                   ship_road::ShareTheCommunicators(game, talk, none, true) &&
                   ship_road::ToTheHibernationRoom(game, none) &&
                   ship_road::IntoTheBooth(game, none) && ship_road::TheSwitch(game, none) &&
                   ship_road::TheTrapSet(game, none) && ship_road::TheRide(game, none) &&
                   ship_road::TheScan(game, none) &&
                   ship_c::FromTheScanToFilm22(game, shipTalk, none);
        },
        [] { return tailFrames; }, [] { return currentScene == 801 && lastCutscene == 22; });
}

// D7: save 10 at D6's stop (801 entered from 500 after film 22, the inventory emptied and
// disabled); from its load, the other world to the main menu.
bool OtherWorld(Maker& m) {
    m.part = "D7 other world";
    if (!m.Save(10, "DEMO PART 7 - THE OTHER WORLD")) return false;
    const auto none = [] {};
    return m.Record(
        "D7 other world", 10, 801,
        [&] {
            return other_world_road::IntoTheNetwork(m.game, none) &&
                   other_world_road::ThroughTheNetwork(m.game, none) &&
                   other_world_road::ToTheMainMenu(m.game);
        },
        [] { return tailFrames; }, [] { return currentScene == mainMenu; });
}

// Writes `bytes` as `name` into `out` unless a file there is not ours.
void Put(const fs::path& out, const std::string& name, const std::string& bytes,
         const DemoPartsOptions& options, std::map<std::string, std::string>& sums,
         DemoPartsResult* result) {
    const fs::path to = out / name;
    std::error_code ec;
    if (!options.overwrite && fs::exists(to, ec)) {
        auto ours = sums.find(name);
        if (ours == sums.end() || ours->second != Checksum(ReadBytes(to))) {
            result->leftAlone.push_back(name);
            return;
        }
    }
    std::ofstream(to, std::ios::binary | std::ios::trunc) << bytes;
    sums[name] = Checksum(bytes);
    result->written.push_back(name);
}

}  // namespace

bool MakeDemoParts(const std::string& data, const std::string& out, const DemoPartsOptions& options,
                   DemoPartsResult* result) {
    std::error_code ec;
    const fs::path work = fs::path(data) / "demo-parts.work";
    fs::remove_all(work, ec);
    fs::create_directories(work, ec);
    if (ec) {
        result->error = "cannot make " + work.string();
        return false;
    }
    // The set linked into the work folder (the game never writes a resource file).
    for (const fs::directory_entry& e : fs::directory_iterator(data, ec)) {
        const std::string name = e.path().filename().string();
        if (!e.is_regular_file() || GameFile(name) || name == demoChecksumFile) continue;
        fs::create_hard_link(e.path(), work / name, ec);
        if (ec) fs::copy_file(e.path(), work / name, ec);
    }

    PlatResetForTests(work.c_str());
    PlatFixLocalTime(&madeAt);
    // The clock and Random as at program start, whatever ran before in this process.
    gameClock = resourceClock = clockResumeValue = 0;
    sessionStartTick = 0;
    RestartRandom();
    bool ok = false;
    {
        Maker m(work.string(), result);
        ok = m.Start();
        if (ok && options.lastPart >= 1) ok = FirstRooms(m);
        if (ok && options.lastPart >= 2) ok = RobotRooms(m);
        if (ok && options.lastPart >= 3) ok = EscapeColonyCity(m);
        if (ok && options.lastPart >= 4) ok = ColonyAgain(m);
        if (ok && options.lastPart >= 5) ok = CityAgain(m);
        if (ok && options.lastPart >= 6) ok = Ship(m);
        if (ok && options.lastPart >= 7) ok = OtherWorld(m);
        m.Stop();
    }
    PlatFixLocalTime(nullptr);

    // The parts' saves and demos, as far as they were made, and the list.
    const fs::path to(out);
    std::map<std::string, std::string> sums = ReadChecksums(to / demoChecksumFile);
    if (ok) {
        for (int32_t n : demoPartList) {
            if (n > newGameDemo || (n == newGameDemo && !options.newGameDemo)) continue;
            for (const std::string& name : {DemoName(n), SaveName(n)}) {
                if (n == newGameDemo && name == SaveName(n)) continue;
                if (fs::exists(work / name, ec))
                    Put(to, name, ReadBytes(work / name), options, sums, result);
            }
        }
        std::string list;
        for (int32_t n : demoPartList) list += std::to_string(n) + "\r\n";
        Put(to, "QUILDEMO.LST", list, options, sums, result);
        std::string table;
        for (const auto& [name, sum] : sums) table += name + " " + sum + "\n";
        if (!options.overwrite) std::ofstream(to / demoChecksumFile, std::ios::trunc) << table;
    }
    fs::remove_all(work, ec);
    return ok;
}
