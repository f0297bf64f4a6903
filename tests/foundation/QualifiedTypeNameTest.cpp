#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "foundation/SingletonComponent.h"

namespace Outer::Inner {
struct Named {};
}  // namespace Outer::Inner
struct PlainNamed {};

// The singletons' objects are named after their classes, namespaces joined by dots; names the
// small reader does not know (templates, damaged text) stay as the compiler gave them.
TEST(QualifiedTypeName, JoinsNamespacesWithDotsAndKeepsWhatItCannotRead) {
    EXPECT_EQ(QualifiedTypeName(typeid(Outer::Inner::Named).name()), "Outer.Inner.Named");
    EXPECT_EQ(QualifiedTypeName(typeid(PlainNamed).name()), "PlainNamed");
    const char* templated = typeid(std::vector<int>).name();
    EXPECT_EQ(QualifiedTypeName(templated), templated);
    for (const char* damaged : {"", "N", "NE", "N3AbE", "N3Abc", "0", "N99AE", "3Abc4De"})
        EXPECT_EQ(QualifiedTypeName(damaged), damaged) << damaged;
    EXPECT_EQ(QualifiedTypeName(nullptr), "");
}
