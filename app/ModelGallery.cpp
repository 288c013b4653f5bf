/*
 * Draws catalog models into PNG files with one offscreen renderer and turns the outcome into an
 * exit code. RenderModelGallery makes the folder, opens the renderer and runs three passes:
 * planes, props and world views. A pass builds frames that point at the shared ModelCatalog's
 * meshes, sets a camera and hands the frame to Write. Write counts successes and collects
 * failures, so a picture that can't be saved doesn't stop the ones after it.
 */
#include "app/ModelGallery.h"

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "content/models/AirfieldModel.h"
#include "content/models/ModelCatalog.h"
#include "content/models/Terrain.h"
#include "engine/render/MeshResidency.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/Screenshot.h"

namespace {

// Borrows the renderer and the stream, so both must outlive it. The folder must exist before the
// first Write, which doesn't create it.
class Gallery {
public:
    Gallery(OffscreenRenderer& offscreen, std::string folder, std::ostream& out)
        : offscreen_(offscreen), folder_(std::move(folder)), out_(out) {}

    void Planes();
    void Props();
    void World();
    const std::vector<std::string>& errors() const { return errors_; }
    int written() const { return written_; }

private:
    void Write(const RenderFrame& frame, const std::string& name);
    static void AddParts(RenderFrame& frame, const ModelParts& parts, const glm::mat4& place);
    static RenderCamera Portrait(const std::vector<const Mesh*>& meshes);
    static RenderFrame Landscape(bool night);

    OffscreenRenderer& offscreen_;
    std::string folder_;
    std::ostream& out_;
    // One "path: reason" for each picture that failed. RenderModelGallery returns 0 only while
    // this is empty.
    std::vector<std::string> errors_;
    int written_ = 0;
};

void Gallery::Write(const RenderFrame& frame, const std::string& name) {
    // The size is set on a copy, so the passes build frames without knowing the picture's size and
    // their own frame stays unchanged.
    RenderFrame sized = frame;
    sized.viewportSize = offscreen_.Size();
    const Image image = offscreen_.RenderToImage(sized);
    const std::string path = (std::filesystem::path(folder_) / (name + ".png")).string();
    std::string error;
    if (!Screenshot::WritePng(image, path, &error)) {
        errors_.push_back(path + ": " + error);
        return;
    }
    ++written_;
    out_ << path << '\n';
}

// The frame keeps pointers into parts, so parts must live until the frame has been drawn.
void Gallery::AddParts(RenderFrame& frame, const ModelParts& parts, const glm::mat4& place) {
    frame.meshes.push_back({&parts.body, place});
    // The pivot is in the model's own space: multiplying place on the left moves the part to its
    // pivot first and then along with the whole model. No turn is added, so the parts are drawn at
    // rest.
    for (const SpinningPart& part : parts.spinning)
        frame.meshes.push_back({&part.mesh, place * glm::translate(glm::mat4(1.0f), part.pivot)});
}

// A camera at the front-left quarter, a little above, far enough to see the whole thing.
RenderCamera Gallery::Portrait(const std::vector<const Mesh*>& meshes) {
    // The box starts inside out so that the first vertex sets both corners. At least one mesh must
    // have vertices, or the box stays inverted and the camera is meaningless.
    glm::vec3 low(1e30f), high(-1e30f);
    for (const Mesh* mesh : meshes) {
        const MeshDataLease lease(*mesh);  // a model drawn before has left only its GPU copy
        for (const MeshVertex& vertex : mesh->vertices) {
            low = glm::min(low, vertex.position);
            high = glm::max(high, vertex.position);
        }
    }
    const glm::vec3 centre = (low + high) * 0.5f;
    // Half the diagonal is the radius of a sphere around the whole box, so the distance suits long
    // and tall models alike. A 2 by 4 by 4 box has a diagonal of 6 and a radius of 3: the eye
    // stands 6.6 away, the near plane is 0.15 and the far plane 160.
    const float radius = glm::length(high - low) * 0.5f;
    const glm::vec3 eye = centre + glm::normalize(glm::vec3(-0.9f, 0.45f, -1.0f)) * radius * 2.2f;
    RenderCamera camera = RenderCamera::LookAt(eye, centre, 40.0f);
    // Below a radius of 1 the floor of 0.05 takes over, which keeps the near plane from shrinking
    // towards zero with tiny models.
    camera.nearPlane = std::max(0.05f, radius * 0.05f);
    camera.farPlane = radius * 20.0f + 100.0f;
    return camera;
}

// Leaves the camera unset; the caller must choose one before Write.
RenderFrame Gallery::Landscape(bool night) {
    RenderFrame frame;
    frame.sky = night ? SkyDescription::Night() : SkyDescription::Day();
    ModelCatalog& catalog = ModelCatalog::Shared();
    for (const char* name : {"Terrain", "Water", "Airfield", "Forest", "CloudField"})
        frame.meshes.push_back({&catalog.Get(name), glm::mat4(1.0f)});
    // The centre is a 2D ground point, so its y becomes the world's z. The other models are placed
    // at the origin unchanged.
    const Terrain::FlatArea city = Terrain::CityArea();
    frame.meshes.push_back(
        {&catalog.Get("City"), glm::translate(glm::mat4(1.0f), {city.center.x, 0.0f, city.center.y})});
    return frame;
}

void Gallery::Planes() {
    ModelCatalog& catalog = ModelCatalog::Shared();
    for (const std::string& look : ModelCatalog::PlaneLooks()) {
        const ModelParts& plane = catalog.Plane(look);
        RenderFrame frame;
        frame.sky = SkyDescription::Day();
        AddParts(frame, plane, glm::mat4(1.0f));
        // Only the body is measured. The spinning parts are drawn too but don't affect the
        // framing.
        frame.camera = Portrait({&plane.body});
        // The look becomes part of the file name, so it must be valid there: "Racer" gives
        // plane_Racer.png.
        Write(frame, "plane_" + look);
    }
}

void Gallery::Props() {
    ModelCatalog& catalog = ModelCatalog::Shared();
    for (const char* name : {"EnemyJet", "Missile", "ControlTower", "Hangar", "Fire", "CheckpointRing",
                             "Coin", "FuelTruck", "PineTree", "RoundTree", "Cloud", "City"}) {
        RenderFrame frame;
        frame.sky = SkyDescription::Day();
        frame.meshes.push_back({&catalog.Get(name), glm::mat4(1.0f)});
        frame.camera = Portrait({&catalog.Get(name)});
        Write(frame, std::string("prop_") + name);
    }
    // The box and the parachute share one origin and one picture, framed on the parachute alone.
    RenderFrame drop;
    drop.sky = SkyDescription::Day();
    drop.meshes.push_back({&catalog.Get("CargoBox"), glm::mat4(1.0f)});
    drop.meshes.push_back({&catalog.Get("Parachute"), glm::mat4(1.0f)});
    drop.camera = Portrait({&catalog.Get("Parachute")});
    Write(drop, "prop_CargoDrop");
}

void Gallery::World() {
    ModelCatalog& catalog = ModelCatalog::Shared();
    using L = AirfieldLayout;
    // Lined up on the runway, seen from behind and above the plane.
    RenderFrame lineUp = Landscape(false);
    const ModelParts& racer = catalog.Plane("Racer");
    // The plane is raised by its own ground clearance, since planes differ in how far their origin
    // sits above the ground.
    AddParts(lineUp, racer,
             glm::translate(glm::mat4(1.0f), L::kLineUp + glm::vec3(0.0f, racer.groundClearance, 0.0f)));
    // Models face -z, as Portrait's front view also relies on, so an eye at +16 in z is behind the
    // plane.
    lineUp.camera =
        RenderCamera::LookAt(L::kLineUp + glm::vec3(0.0f, 5.0f, 16.0f), L::kLineUp + glm::vec3(0, 2, 0));
    Write(lineUp, "world_lineup");
    // Over the airfield, looking along the runway and out over the hills.
    RenderFrame over = Landscape(false);
    over.camera = RenderCamera::LookAt({-220.0f, 160.0f, 700.0f}, {60.0f, 0.0f, -200.0f});
    // Must follow the LookAt line, which replaces the whole camera. The point looked at is already
    // about 956 units away, so the far plane has to reach well past it to keep the hills.
    over.camera->farPlane = 4000.0f;
    Write(over, "world_airfield");
    // The city from the air.
    RenderFrame city = Landscape(false);
    const Terrain::FlatArea area = Terrain::CityArea();
    // Offsets are taken from the same centre that Landscape uses to place the city, so the view
    // follows if the area moves.
    city.camera = RenderCamera::LookAt({area.center.x + 450.0f, 220.0f, area.center.y + 450.0f},
                                       {area.center.x, 20.0f, area.center.y});
    Write(city, "world_city");
    // Inside the hangar, as the garage menu shows a plane.
    RenderFrame garage;
    // Built without Landscape: the hangar stands at the origin, so the plane and camera positions
    // are relative to it.
    garage.sky = SkyDescription::Day();
    garage.meshes.push_back({&catalog.Get("Hangar"), glm::mat4(1.0f)});
    const ModelParts& jet = catalog.Plane("PrivateJet");
    AddParts(garage, jet, glm::translate(glm::mat4(1.0f), {0.0f, 0.15f + jet.groundClearance, 2.0f}));
    garage.camera = RenderCamera::LookAt({-9.0f, 4.0f, -14.0f}, {0.0f, 2.0f, 2.0f});
    Write(garage, "world_garage");
    // Night over the airfield with the stealth jet.
    RenderFrame night = Landscape(true);
    const ModelParts& hawk = catalog.Plane("NightHawk");
    // The plane's position and the camera both derive from this point, so changing it moves the
    // shot as a whole. The camera's -22 in z puts it ahead of the nose.
    const glm::vec3 at = L::kLineUp + glm::vec3(0.0f, hawk.groundClearance, -60.0f);
    AddParts(night, hawk, glm::translate(glm::mat4(1.0f), at));
    night.camera = RenderCamera::LookAt(at + glm::vec3(-18.0f, 7.0f, -22.0f), at);
    Write(night, "world_night");
}

}  // namespace

int RenderModelGallery(const std::string& folder, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The error code is tested rather than the returned bool, which is also false when the folder
    // already exists.
    if (ec) {
        err << "hangar24: can't make the gallery folder " << folder << ": " << ec.message() << '\n';
        return 1;
    }
    std::string error;
    std::unique_ptr<OffscreenRenderer> offscreen = OffscreenRenderer::Open({960, 540}, &error);
    if (!offscreen) {
        err << "hangar24: the gallery needs an OpenGL ES 3.0 context (try SDL_VIDEODRIVER=offscreen): "
            << error << '\n';
        return 1;
    }
    Gallery gallery(*offscreen, folder, out);
    gallery.Planes();
    gallery.Props();
    gallery.World();
    // Failures are reported after all passes have run, and the count is printed even when some
    // pictures are missing.
    for (const std::string& e : gallery.errors())
        err << "hangar24: not written: " << e << '\n';
    out << gallery.written() << " pictures in " << folder << '\n';
    return gallery.errors().empty() ? 0 : 1;
}
