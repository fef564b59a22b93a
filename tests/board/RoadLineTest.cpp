// Road lines and the vehicles on them: the evenly spaced points of a curve,
// the vehicle's drive and loop, the lines the road pieces carry, and the
// traffic that drives the cars a camera shows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "board/LinePath.h"
#include "engine/Camera.h"
#include "content/DecorationContent.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace {

using engine::Vec3;
using game::board::LinePath;
using game::board::Path;
using game::board::PathCreator;
using game::board::Vehicle;

Path Straight(float length) {
    Path path;
    path.points = {{0, 0, 0}, {length / 3, 0, 0}, {2 * length / 3, 0, 0}, {length, 0, 0}};
    return path;
}

TEST(RoadPath, StraightSegmentGivesTenPointsATenthApartWithoutItsEnd) {
    const std::vector<Vec3> points = Straight(1).CalculateEvenlySpacedPoints(0.1f, 1);
    ASSERT_EQ(points.size(), 10u);
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(points[i].x, 0.1f * static_cast<float>(i), 1e-4f) << i;
        EXPECT_EQ(points[i].y, 0.0f);
        EXPECT_EQ(points[i].z, 0.0f);
    }
}

TEST(RoadPath, CurvedPointsAreEvenlySpacedAlongTheCurve) {
    Path path;
    path.points = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}};
    const std::vector<Vec3> points = path.CalculateEvenlySpacedPoints(0.1f, 1);
    ASSERT_GT(points.size(), 10u);
    for (size_t i = 1; i < points.size(); ++i)
        EXPECT_NEAR(glm::distance(points[i - 1], points[i]), 0.1f, 0.01f) << i;
    // The cubic's own midpoint lies on the way.
    const Vec3 middle = game::board::EvaluateCubic(path.points[0], path.points[1], path.points[2], path.points[3], 0.5f);
    EXPECT_NEAR(middle.x, 0.5f, 1e-6f);
    EXPECT_NEAR(middle.z, 0.75f, 1e-6f);
    EXPECT_EQ(game::board::EvaluateCubic(path.points[0], path.points[1], path.points[2], path.points[3], 7.0f),
              path.points[3]);  // t is clamped
}

TEST(RoadPath, DegeneratePathsGiveNoLineToDrive) {
    Path coinciding;
    coinciding.points.assign(4, Vec3(2, 0, 3));
    EXPECT_EQ(coinciding.CalculateEvenlySpacedPoints(0.1f, 1), (std::vector<Vec3>{Vec3(2, 0, 3)}));
    Path tooShort;
    tooShort.points = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    EXPECT_TRUE(tooShort.CalculateEvenlySpacedPoints(0.1f, 1).empty());
    EXPECT_TRUE(Path{}.CalculateEvenlySpacedPoints(0.1f, 1).empty());
    EXPECT_TRUE(Straight(1).CalculateEvenlySpacedPoints(0.0f, 1).empty());
}

class Driving : public ::testing::Test {
protected:
    Driving() {
        engine.Scenes().Register("Road", [](engine::Scene&) {});
        engine.Scenes().LoadScene("Road");
    }
    Vehicle& AddVehicle(const Path& path) {
        engine::Scene& scene = *engine.ActiveScene();
        engine::GameObject& lineObject = scene.CreateObject("Line");
        lineObject.AddComponent<PathCreator>().path = path;
        auto& line = lineObject.AddComponent<LinePath>();
        engine::GameObject& car = scene.CreateObject("Vehicle", &lineObject.transform());
        auto& vehicle = car.AddComponent<Vehicle>();
        vehicle.path = &line;
        return vehicle;
    }
    engine::Engine engine;
};

TEST_F(Driving, VehicleDrivesForwardAtHalfAUnitASecondAndLoopsToTheFirstPoint) {
    Vehicle& vehicle = AddVehicle(Straight(1));
    const int count = static_cast<int>(vehicle.path->Points().size());
    float lastX = 0;
    int loops = 0;
    for (int frame = 0; frame < 300; ++frame) {  // 5 s: 2.5 units of a 0.9 line
        const int before = vehicle.PointIndex();
        vehicle.Drive(1.0f / 60);
        const float x = vehicle.transform().LocalPosition().x;
        if (vehicle.PointIndex() == 0 && before == count - 1) {
            ++loops;
            EXPECT_EQ(x, 0.0f);  // put back on the first point
        } else {
            EXPECT_GE(x, lastX - 1e-6f) << "drove backwards at frame " << frame;
            EXPECT_LE(x - lastX, 0.5f / 60 + 1e-5f) << "faster than 0.5 units a second";
        }
        lastX = x;
    }
    EXPECT_EQ(loops, 2);
    // Heading east along the line: forward (+Z) turned onto +X.
    const Vec3 forward = vehicle.transform().LocalRotation() * engine::kForward;
    EXPECT_GT(forward.x, 0.99f);
}

TEST_F(Driving, TurnIsSmoothNotASnap) {
    Path path;
    path.points = {{0, 0, 0}, {0.3f, 0, 0}, {0.6f, 0, 0}, {0.9f, 0, 0}};
    Vehicle& vehicle = AddVehicle(path);  // starts facing north, its line runs east
    vehicle.Drive(1.0f / 60);  // on the first point already: no heading yet
    vehicle.Drive(1.0f / 60);
    const Vec3 forward = vehicle.transform().LocalRotation() * engine::kForward;
    const float turned = glm::degrees(std::acos(glm::clamp(forward.z, -1.0f, 1.0f)));
    EXPECT_GT(turned, 0.5f);
    EXPECT_LT(turned, 10.0f);  // a fraction of dt * 4 of the way
}

TEST_F(Driving, VehicleWithoutALineStandsStill) {
    Path degenerate;
    degenerate.points = {{1, 0, 1}, {2, 0, 2}};
    Vehicle& vehicle = AddVehicle(degenerate);
    vehicle.transform().SetLocalPosition({5, 0, 5});
    engine.RunFor(0.5f);
    EXPECT_EQ(vehicle.transform().LocalPosition(), Vec3(5, 0, 5));
    vehicle.path = nullptr;
    engine.RunFor(0.1f);
}

// A board's road pieces of one pattern follow one curve: its points are made
// once for all of them, and never handed to a line of another curve.
TEST_F(Driving, LinesOfOneCurveShareTheirPointsAndOtherCurvesKeepTheirOwn) {
    const LinePath& first = *AddVehicle(Straight(1)).path;
    const LinePath& same = *AddVehicle(Straight(1)).path;
    const LinePath& longer = *AddVehicle(Straight(2)).path;
    Path closed = Straight(1);
    closed._isClosed = true;
    const LinePath& loop = *AddVehicle(closed).path;
    EXPECT_EQ(&first.Points(), &same.Points());
    EXPECT_NE(&first.Points(), &longer.Points());
    EXPECT_NE(&first.Points(), &loop.Points());
    EXPECT_EQ(first.Points(), Straight(1).CalculateEvenlySpacedPoints(0.1f, 1));
    EXPECT_EQ(longer.Points(), Straight(2).CalculateEvenlySpacedPoints(0.1f, 1));
    EXPECT_TRUE(loop.IsClosed());
    EXPECT_FALSE(first.IsClosed());
    // Once every line of a curve is gone, a new line of it gets its points anew.
    for (engine::GameObject* o : engine.ActiveScene()->RootObjects()) engine::Destroy(*o);
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ(AddVehicle(Straight(2)).path->Points(), Straight(2).CalculateEvenlySpacedPoints(0.1f, 1));
}

// The traffic drives only the cars a camera shows large enough: one out of
// sight (off the view, or the view zoomed out) waits where it stood, and once
// seen (the view moved to it, or its line moved into the view) drives on from
// there at its speed, whether it is seen small (seldom, longer steps) or
// close up (every frame).
class SeenDriving : public Driving {
protected:
    SeenDriving() {
        engine::GameObject& object = engine.ActiveScene()->CreateObject("Main Camera");
        object.SetTag("MainCamera");
        object.transform().SetEulerAngles({90, 0, 0});  // looking straight down
        camera = &object.AddComponent<engine::Camera>();
        camera->orthographic = true;
        Look({0, 0, 0}, 24);
    }
    // Shows `width` units across the screen's 540 pixels around `at`.
    void Look(const Vec3& at, float width) {
        camera->transform().SetPosition(at + Vec3(0, 20, 0));
        camera->orthographicSize = width * 960.0f / 540.0f * 0.5f;
    }
    Vehicle& CarAt(const Vec3& at) {
        Vehicle& car = AddVehicle(Straight(10));  // a hundred points: no loop in these runs
        car.transform().Parent()->SetPosition(at);
        return car;
    }
    static float Along(const Vehicle& car) { return car.transform().LocalPosition().x; }
    void Run(float seconds) { engine.RunFor(seconds); }
    engine::Camera* camera = nullptr;
};

TEST_F(SeenDriving, ACarOutOfSightWaitsAndDrivesOnFromWhereItStoodOnceSeen) {
    Vehicle& near = CarAt({-5, 0, 0});
    Vehicle& far = CarAt({200, 0, 0});
    Run(2.0f);
    EXPECT_NEAR(Along(near), 1.0f, 0.05f) << "in sight: half a unit a second";
    // Out of sight it waits (after at most a step or two before it was first looked at).
    EXPECT_LT(Along(far), 0.02f);
    EXPECT_LE(far.PointIndex(), 1);

    Look({205, 0, 0}, 24);  // the view moves to the far car
    Run(0.25f);             // it is looked at within a few steps
    const float nearLeft = Along(near);
    const float farFrom = Along(far);
    EXPECT_LT(farFrom, 0.13f) << "it drives on from where it stood, not from where it would be";
    Run(2.0f);
    EXPECT_EQ(Along(near), nearLeft) << "left out of sight, it waits";
    EXPECT_NEAR(Along(far) - farFrom, 1.0f, 0.05f);

    // The far car's line moves into the view of the near one; nothing else
    // changes, and the line's kept place in the world is read again.
    Look({0, 0, 0}, 24);
    Run(0.5f);
    const float farLeft = Along(far);
    far.transform().Parent()->SetPosition({-5, 0, 3});
    Run(1.5f);
    EXPECT_GT(Along(far), farLeft + 0.1f) << "its line came into view: it drives";
}

TEST_F(SeenDriving, SeenSmallOrCloseUpACarKeepsItsSpeedAndZoomedOutAllWait) {
    struct Case {
        float width;  // units across the screen
        bool drives;
    };
    for (const Case& c : {Case{4, true}, Case{24, true}, Case{26, true}, Case{60, false}}) {
        SCOPED_TRACE(c.width);
        Vehicle& car = CarAt({0, 0, 0});
        Look({4, 0, 0}, c.width);
        Run(0.5f);
        const float from = Along(car);
        Run(3.0f);
        if (c.drives)
            EXPECT_NEAR(Along(car) - from, 1.5f, 0.06f);
        else
            EXPECT_EQ(Along(car), from);
        engine::Destroy(car.transform().Parent()->gameObject());
        engine.RunFrame(1.0f / 60);
    }
}

// A car that goes (its tile taken away) leaves the others as they were: the
// one moved into its place keeps its answer, in sight or not, though neither
// the views nor its line change to have it looked at again.
TEST_F(SeenDriving, ACarThatGoesLeavesTheOthersSeenOrNotAsTheyWere) {
    const Vec3 seen(-5, 0, 0), unseen(200, 0, 0);
    struct Case {
        Vec3 first, second, last;  // the first goes; the last takes its place
    };
    for (const Case& c : {Case{seen, unseen, unseen}, Case{unseen, seen, seen}}) {
        Vehicle& first = CarAt(c.first);
        Vehicle& second = CarAt(c.second + Vec3(0, 0, 3));
        Vehicle& last = CarAt(c.last + Vec3(0, 0, 6));
        Run(0.5f);
        engine::Destroy(first.transform().Parent()->gameObject());
        engine.RunFrame(1.0f / 60);
        const float secondFrom = Along(second), lastFrom = Along(last);
        Run(1.0f);
        for (const auto& [car, from, at] : {std::tuple{&second, secondFrom, c.second}, std::tuple{&last, lastFrom, c.last}}) {
            if (at == seen)
                EXPECT_NEAR(Along(*car) - from, 0.5f, 0.05f) << "in sight, it drives on";
            else
                EXPECT_EQ(Along(*car), from) << "out of sight, it waits";
        }
        engine::Destroy(second.transform().Parent()->gameObject());
        engine::Destroy(last.transform().Parent()->gameObject());
        engine.RunFrame(1.0f / 60);
    }
}

// Every road piece's line keeps to its gravel strips (0.17 wide, from each
// reached edge's middle to the centre) and runs from its first edge to its last.
TEST(RoadPieceLines, EveryCodeRunsOnItsStripsFromFirstToLastEdge) {
    constexpr float kHalfWidth = 0.085f;
    for (int code : content::DecorationPatternCodes()) {
        const std::string digits = std::to_string(code);
        std::vector<int> edges;
        for (int j = 0; j < 6; ++j)
            if (digits[static_cast<size_t>(j)] == '1') edges.push_back(j);
        const std::vector<Vec3> points = content::RoadLinePath(code).CalculateEvenlySpacedPoints(0.1f, 1);
        ASSERT_GE(points.size(), 8u) << code;
        auto direction = [](int edge) {
            const float a = glm::radians(90.0f + 60.0f * static_cast<float>(edge));
            return Vec3(std::sin(a), 0, std::cos(a));
        };
        EXPECT_NEAR(glm::distance(points.front(), direction(edges.front()) * 0.8660254f + Vec3(0, points[0].y, 0)),
                    0.0f, 1e-4f)
            << code;
        for (const Vec3& p : points) {
            const Vec3 flat(p.x, 0, p.z);
            float nearest = glm::length(flat);  // the hub at the centre
            for (int e : edges) {
                const float along = glm::dot(flat, direction(e));
                if (along < 0 || along > 0.87f) continue;
                nearest = std::min(nearest, glm::length(flat - direction(e) * along));
            }
            EXPECT_LE(nearest, kHalfWidth) << code << " strays off the road at " << p.x << "," << p.z;
        }
        EXPECT_EQ(content::RoadPieceCarriesVehicle(code), edges.size() == 2) << code;
    }
}

}  // namespace
