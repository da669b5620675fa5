/*
 * Collects test-object factories in one list, filled by static objects during start-up.
 */
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

namespace xrv::testing {

using TestFactory = std::function<std::unique_ptr<QObject>()>;

inline std::vector<TestFactory>& registeredTests() {
    // Built on first use, so registrations work in whatever order the translation units are
    // initialised.
    static std::vector<TestFactory> tests;
    return tests;
}

template <typename T>
struct RegisterTest {
    RegisterTest() {
        registeredTests().push_back([] { return std::make_unique<T>(); });
    }
};

}  // namespace xrv::testing

#define XRV_REGISTER_TEST(Class) static ::xrv::testing::RegisterTest<Class> registered##Class
