/*
 * Turns the JSON text into the hangar's list of planes. Parse walks the entries in file order and
 * hands each to ReadPlane, which checks an object's keys before reading its values. The order must
 * survive, because a plane's position is its index elsewhere. The rule about the first plane's
 * price is checked once the whole list has been read.
 */
#include "content/data/PlanesFile.h"

#include "content/data/JsonField.h"
#include "content/data/PlaneTypeNames.h"
#include "content/models/ModelCatalog.h"

namespace {

PlaneData ReadPlane(const JsonField& p) {
    p.ExpectKeys({"name", "type", "price", "stats", "flight", "look", "camera"});
    PlaneData plane;
    plane.name = p["name"].String();
    plane.type = PlaneTypeNames::Read(p["type"]);
    plane.price = p["price"].Int(0, 10000000);

    JsonField stats = p["stats"];
    stats.ExpectKeys({"speed", "handling", "power"});
    plane.stats.speed = stats["speed"].Int(0, 100);
    plane.stats.handling = stats["handling"].Int(0, 100);
    plane.stats.power = stats["power"].Int(0, 100);

    plane.flight = FlightTuning::Read(p["flight"]);

    JsonField look = p["look"];
    look.ExpectKeys({"model", "colors"});
    plane.model = look["model"].String();
    // The look is checked before DefaultColors uses it; the failure lists the accepted names,
    // quoted and separated by commas.
    if (!ModelCatalog::IsPlaneLook(plane.model)) {
        std::string looks;
        for (const std::string& name : ModelCatalog::PlaneLooks())
            looks += (looks.empty() ? "\"" : ", \"") + name + "\"";
        look["model"].Fail("expected a plane model, one of " + looks + ", got " + look["model"].Describe());
    }
    // Start from the model's own paint so that a file giving only "accent" still keeps that
    // model's primary and secondary.
    plane.colors = ModelCatalog::DefaultColors(plane.model);
    if (JsonField colors = look["colors"]; colors.present()) {
        colors.ExpectKeys({"primary", "secondary", "accent"});
        if (colors.Has("primary")) plane.colors.primary = colors["primary"].HexColor();
        if (colors.Has("secondary")) plane.colors.secondary = colors["secondary"].HexColor();
        if (colors.Has("accent")) plane.colors.accent = colors["accent"].HexColor();
    }

    // Without a camera object, or for a key left out of it, the struct's values stand: distance
    // 18, height 4, field of view 0.
    if (JsonField camera = p["camera"]; camera.present()) {
        camera.ExpectKeys({"fieldOfView", "distance", "height"});
        plane.camera.fieldOfView = camera["fieldOfView"].NumberOr(0.0f, 0.0f, 120.0f);
        plane.camera.distance = camera["distance"].NumberOr(plane.camera.distance, 2.0f, 200.0f);
        plane.camera.height = camera["height"].NumberOr(plane.camera.height, -20.0f, 100.0f);
    }
    return plane;
}

}  // namespace

std::vector<PlaneData> PlanesFile::Parse(std::string_view text) {
    nlohmann::json document = JsonField::ParseDocument(text, kName);
    JsonField root = JsonField::Root(document, kName);
    root.ExpectKeys({"planes"});
    // The check on planes[0] below needs at least one entry.
    std::vector<JsonField> entries = root["planes"].Elements(1);
    std::vector<PlaneData> planes;
    for (const JsonField& entry : entries)
        planes.push_back(ReadPlane(entry));
    if (planes[0].price != 0)
        entries[0]["price"].Fail("the first plane is owned from the start, so it costs 0");
    return planes;
}
