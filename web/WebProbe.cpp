/*
 * Gathers the running game's state into one JSON text for the page to read. Read builds the object
 * from the engine's clock, the backend, the drawing buffer and whatever game objects it finds, and
 * the helpers turn gears and places into points on the screen. A section whose source is not found
 * is left out, so a reader must tell a missing key from a zero. Nothing is kept between calls;
 * each one looks the objects up afresh.
 */
#include "web/WebProbe.h"

#include <nlohmann/json.hpp>
#include <span>
#include <string_view>

#include "engine/core/Transform.h"
#include "engine/crypto/Aes128Cbc.h"
#include "engine/crypto/Base64.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/OverdrawMeter.h"
#include "engine/render/SdlBackend.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/DonutManager.h"
#include "game/gears/GearPlace.h"
#include "game/gears/GearPlaceChoise.h"
#include "game/gears/GearsChoise.h"
#include "game/gears/GearsFieldManager.h"
#include "game/gears/SlaveGear.h"
#include "game/level/GameManager.h"
#include "web/DrawingBuffer.h"

namespace web {

namespace {

using nlohmann::json;

// Gives JSON null, not a point, when there is no main camera to project with.
json ScreenPoint(engine::Engine& engine, engine::Vec3 world) {
    engine::Camera* camera = engine.mainCamera();
    if (!camera) return nullptr;
    engine::Vec2 p = camera->WorldToScreen(world);
    return json{{"x", p.x}, {"y", p.y}};
}

json Offers(engine::Engine& engine, game::GearsChoise& offers) {
    json out = json::array();
    // Empty slots are skipped, so an index in the result is not a slot number: with _Place_1
    // empty, the first entry is the gear in _Place_2.
    for (game::GearPlaceChoise* slot : {offers._Place_1, offers._Place_2, offers._Place_3}) {
        auto* gear = slot ? dynamic_cast<game::SlaveGear*>(slot->PlacedGear()) : nullptr;
        if (!gear) continue;
        json offer = ScreenPoint(engine, gear->transform().position());
        // Without a camera the offer is null here; indexing a null json by key makes it an object,
        // so the entry then holds only its cost.
        offer["cost"] = gear->GetCost();
        out.push_back(offer);
    }
    return out;
}

// Adds to gearsOnField without resetting it. A place holding something other than a SlaveGear is
// neither counted nor listed as empty.
json FieldPlaces(engine::Engine& engine, game::GearsFieldManager& field, int& gearsOnField) {
    json empty = json::array();
    for (game::GearPlace* place : field.GearPlaces) {
        if (!place || !place->isActiveAndEnabled()) continue;
        if (dynamic_cast<game::SlaveGear*>(place->PlacedGear()))
            ++gearsOnField;
        else if (!place->PlacedGear())
            empty.push_back(ScreenPoint(engine, place->transform().position()));
    }
    return empty;
}

// The save's cipher on a fixed text and key, so the test can compare the bytes with OpenSSL on the machine.
json CipherSample() {
    // The key is 16 bytes, as AES-128 needs; the text is 40, two full blocks and 8 bytes over, so
    // the sample covers a partial last block too.
    constexpr std::string_view kKey = "abcdefghijklmnop";
    constexpr std::string_view kText = "Cogwork Office, in a browser: 0123456789";
    auto bytes = [](std::string_view s) {
        return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
    };
    return {{"key", kKey},
            {"text", kText},
            {"base64", engine::Base64::Encode(engine::Aes128Cbc::Encrypt(bytes(kKey), bytes(kText)))}};
}

}  // namespace

std::string WebProbe::Read(engine::Engine& engine) {
    json out = {{"frames", engine.time().frameCount},
                {"time", engine.time().unscaledTime},
                {"timeScale", engine.time().timeScale},
                {"shown", engine.shown()}};
    out["cipherSample"] = CipherSample();
    if (auto* sdl = dynamic_cast<engine::SdlBackend*>(&engine.backend())) out["renderer"] = sdl->rendererName();
    if (const DrawingBuffer* buffer = DrawingBuffer::Current()) {
        const engine::PixelRatioGovernor& g = buffer->governor();
        out["buffer"] = {{"width", buffer->width()}, {"height", buffer->height()},
                         {"ratio", buffer->ratio()}, {"deviceRatio", buffer->deviceRatio()},
                         {"floor", g.floor()},       {"stepsDown", g.stepsDown()},
                         {"stepsUp", g.stepsUp()},   {"resizes", buffer->resizes()}};
    }
    if (const engine::OverdrawMeter* overdraw = engine.backend().overdraw())
        out["overdraw"] = {{"frames", overdraw->frames()}, {"total", overdraw->total()}, {"last", overdraw->current()}};
    if (auto* donuts = engine.FindObjectOfType<game::DonutManager>(true)) out["donuts"] = donuts->SoftMoney();
    if (auto* offers = engine.FindObjectOfType<game::GearsChoise>(true)) out["offers"] = Offers(engine, *offers);
    if (auto* field = engine.FindObjectOfType<game::GearsFieldManager>(true)) {
        int gearsOnField = 0;
        // Must run before the count is stored, since the json takes a copy of the number.
        out["emptyPlaces"] = FieldPlaces(engine, *field, gearsOnField);
        out["gearsOnField"] = gearsOnField;
    }
    if (auto* game = engine.FindObjectOfType<game::GameManager>(true)) {
        out["waveStarted"] = game->IsWaveStarted();
        out["readyForBattle"] = game->CheckRedyForBattle();
        if (auto* rect = game->_StartButton ? game->_StartButton->GetComponent<engine::RectTransform>() : nullptr) {
            engine::Rect r = rect->CanvasRect();
            // The button's centre, in canvas coordinates without the camera: x 260 and width 200
            // give 360.
            out["startButton"] = {{"x", r.x + r.w / 2}, {"y", r.y + r.h / 2}};
        }
    }
    return out.dump();
}

}  // namespace web
