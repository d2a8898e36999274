/*
 * Exercises the runtime's start-up, exception and class machinery. Initialisers run in order until
 * one throws, and that exception stays pending until it is taken once. Caught exceptions come back
 * as exception_ptr values, are described as "Class: message", and are reported through the
 * fixture's services messages. A reported start-up failure turns the exit status to 1. Classes
 * register once under a case-sensitive name, build objects through their factory and are checked
 * on cast, and constructed windows stay open and findable by class until closed.
 */
#include "WindowFixtures.h"

#include "framework/core/Exceptions.h"
#include "framework/gui/Application.h"

#include <stdexcept>
#include <vector>

namespace {

using RuntimeTest = GuiTest;

// Initialiser 3 never runs because the pass stops at 2's throw. The first take clears the pending
// exception, so a second take is empty.
TEST_F(RuntimeTest, TheInitialiserPassStopsAtTheFirstExceptionAndLeavesItPending) {
    std::vector<int> ran;
    fw::RuntimePerformInitializers({
        [&] { ran.push_back(1); },
        [&] {
            ran.push_back(2);
            throw fw::IOException("no class table");
        },
        [&] { ran.push_back(3); },
    });
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    std::exception_ptr pending = fw::RuntimeTakePendingException();
    ASSERT_TRUE(pending);
    EXPECT_EQ(fw::DescribeException(pending), "IOException: no class table");
    EXPECT_FALSE(fw::RuntimeTakePendingException()) << "taken once";

    // A later pass that throws nothing runs normally and leaves nothing pending, so one failed
    // pass does not stop later ones.
    fw::RuntimePerformInitializers({[&] { ran.push_back(4); }});
    EXPECT_EQ(ran.back(), 4);
    EXPECT_FALSE(fw::RuntimeTakePendingException());
}

TEST_F(RuntimeTest, AStartUpFailureIsReportedAndTheExitStatusSaysSo) {
    EXPECT_EQ(fw::RuntimeExit(), 0);
    std::exception_ptr raised = fw::CallFunctionWithExceptionHandling(
        [] { throw fw::IllegalCastException("cannot cast Window to App"); });
    // A callback that returns normally yields an empty exception_ptr.
    EXPECT_FALSE(fw::CallFunctionWithExceptionHandling([] {}));
    // After this report and the finalizer pass, RuntimeExit gives 1 instead of 0.
    fw::UnhandledException(raised);
    ASSERT_EQ(services->messages.size(), 1u);
    EXPECT_NE(services->messages[0].find("IllegalCastException"), std::string::npos) << services->messages[0];
    EXPECT_NE(services->messages[0].find("cannot cast Window to App"), std::string::npos)
        << services->messages[0];
    fw::RuntimePerformFinalizers();
    EXPECT_EQ(fw::RuntimeExit(), 1);
}

TEST_F(RuntimeTest, TheReportNamesAnyExceptionsClass) {
    const auto describe = [](auto thrown) {
        return fw::DescribeException(fw::CallFunctionWithExceptionHandling([&] { throw thrown; }));
    };
    EXPECT_EQ(describe(fw::NilObjectException("nil Listbox1")), "NilObjectException: nil Listbox1");
    EXPECT_EQ(describe(std::out_of_range("vector::at")), "std::out_of_range: vector::at");
    // A thrown int has no what(), so it gets the fixed "unknown" description.
    EXPECT_EQ(describe(42), "unknown: an exception that is not a std::exception");
}

TEST_F(RuntimeTest, HandlersRunThroughTheInstalledExceptionHelper) {
    int helped = 0;
    // The helper wraps each handler call. It counts the calls and delegates to
    // CallFunctionWithExceptionHandling, so both the clean handler and the throwing one pass
    // through it, giving 2.
    fw::RuntimeSetExceptionHelper([&](const std::function<void()>& callback) {
        ++helped;
        return fw::CallFunctionWithExceptionHandling(callback);
    });
    fw::RunHandler([] {});
    fw::RunHandler([] { throw fw::OutOfBoundsException("index 7 outside 0..6"); });
    EXPECT_EQ(helped, 2);
    ASSERT_EQ(services->messages.size(), 1u);
    EXPECT_NE(services->messages[0].find("OutOfBoundsException"), std::string::npos);
    // Only the throwing handler's exception is reported, and it leaves the exit status at 0.
    EXPECT_EQ(fw::RuntimeExit(), 0) << "a handler's exception is no start-up failure";
}

TEST_F(RuntimeTest, TheLateStartUpStepRunsOnceAndWhatItRaisesGoesToTheDriver) {
    int ran = 0;
    fw::RunFrameworkInitialization([&] { ++ran; });
    // The step runs once, so this second call is ignored and ran stays 1.
    fw::RunFrameworkInitialization([&] { ++ran; });
    EXPECT_EQ(ran, 1);

    // The fresh-process reset re-arms the once-only step, and this time its exception reaches the
    // caller instead of being caught.
    testing_support::ResetAsInAFreshProcess({});
    EXPECT_THROW(fw::RunFrameworkInitialization([] { throw fw::NilObjectException("window"); }),
                 fw::NilObjectException);
}

TEST_F(RuntimeTest, TheApplicationObjectIsTheRegisteredOne) {
    EXPECT_EQ(fw::GetAppObject(), nullptr);
    auto app =
        fw::RuntimeCheckCast<fw::Application>(fw::RuntimeNewObject(*fw::RuntimeFindClass("Application")));
    // GetAppObject returns the object only after it is registered; before that it gives nullptr.
    fw::RuntimeRegisterAppObject(app);
    EXPECT_EQ(fw::GetAppObject(), app);
    EXPECT_EQ(app->ClassName(), "Application");
}

TEST_F(RuntimeTest, AClassRegistersOnceAndItsObjectsAreCheckedOnCast) {
    fw::ClassInfo first;
    first.name = "Probe.Probe";
    first.parent = fw::RuntimeFindClass("Window");
    first.factory = [] { return std::static_pointer_cast<fw::Object>(std::make_shared<fw::Window>()); };
    const fw::ClassInfo& registered = fw::RuntimeRegisterClass(first);
    fw::ClassInfo again = first;
    again.parent = fw::RuntimeFindClass("Object");
    // Registering the same name again returns the first record, so the parent stays Window rather
    // than Object.
    EXPECT_EQ(&fw::RuntimeRegisterClass(again), &registered);
    EXPECT_EQ(fw::RuntimeFindClass("Probe.Probe"), &registered);
    EXPECT_EQ(fw::RuntimeFindClass("probe.probe"), nullptr);
    // Subclass checks follow the parent chain: Probe.Probe to Window to Object, which never passes
    // through RectControl.
    EXPECT_TRUE(fw::RuntimeIsSubclass(registered, "Window"));
    EXPECT_TRUE(fw::RuntimeIsSubclass(registered, "Object"));
    EXPECT_FALSE(fw::RuntimeIsSubclass(registered, "RectControl"));

    std::shared_ptr<fw::Object> object = fw::RuntimeNewObject(registered);
    EXPECT_EQ(object->Class(), &registered);
    EXPECT_EQ(object->ClassName(), "Probe.Probe");
    EXPECT_NE(fw::RuntimeCheckCast<fw::Window>(object), nullptr);
    // A null pointer passes the cast check and stays null.
    EXPECT_EQ(fw::RuntimeCheckCast<fw::Window>(nullptr), nullptr) << "nil passes";
    try {
        // The object is a Window, not a Listbox, so the cast throws, and its message names the
        // object's class.
        fw::RuntimeCheckCast<fw::Listbox>(object);
        ADD_FAILURE() << "a window cast to a list";
    } catch (const fw::IllegalCastException& e) {
        EXPECT_NE(std::string(e.what()).find("Probe.Probe"), std::string::npos) << e.what();
    }
    EXPECT_THROW(fw::RuntimeNewObject(*fw::RuntimeFindClass("RectControl")), fw::RuntimeException);
}

TEST_F(RuntimeTest, AnOpenWindowIsFoundByItsClassUntilItIsClosed) {
    fw::ClassInfo probe;
    probe.name = "Probe.Probe";
    probe.parent = fw::RuntimeFindClass("Window");
    probe.factory = [] { return std::static_pointer_cast<fw::Object>(std::make_shared<fw::Window>()); };
    const fw::ClassInfo& cls = fw::RuntimeRegisterClass(probe);

    EXPECT_EQ(fw::GetImplicitWindow("Probe.Probe"), nullptr);
    std::weak_ptr<fw::Window> opened;
    {
        auto window = fw::RuntimeCheckCast<fw::Window>(fw::RuntimeNewObject(cls));
        // A window counts as open only once Constructor has run.
        EXPECT_EQ(fw::GetImplicitWindow("Probe.Probe"), nullptr) << "not open before it is built";
        window->Constructor();
        // When the local shared_ptr goes out of scope the window survives, because the open-window
        // list still holds it.
        opened = window;
    }
    auto other = std::make_shared<fw::Window>();
    other->Constructor();

    auto found = fw::GetImplicitWindow("Probe.Probe");
    ASSERT_NE(found, nullptr) << "kept open with no reference held";
    EXPECT_EQ(found, opened.lock());
    // "Window" matches both open windows, and the most recently constructed one is returned as the
    // front one.
    EXPECT_EQ(fw::GetImplicitWindow("Window"), other) << "the front window of the class or a subclass";
    EXPECT_EQ(fw::OpenWindows().size(), 2u);

    // Close removes the window from the list, and resetting found drops the last owner, so the
    // weak_ptr expires.
    found->Close();
    found.reset();
    EXPECT_EQ(fw::GetImplicitWindow("Probe.Probe"), nullptr);
    EXPECT_TRUE(opened.expired());
    EXPECT_EQ(fw::OpenWindows(), (std::vector<std::shared_ptr<fw::Window>>{other}));
}

} // namespace
