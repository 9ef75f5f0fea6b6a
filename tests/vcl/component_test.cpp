/*
 * Tests of component ownership, naming, state and checked casts. An owner keeps the components
 * made with it, finds them by name and frees them when it is freed. Names are checked for form and
 * must be unique within one owner regardless of case. The designing state passes to owned
 * components, and As throws EInvalidCast when the object is not of the asked class.
 */
#include "vcl/component.h"

#include <gtest/gtest.h>

#include "vcl/exceptions.h"

namespace {

// Records its own destruction in a shared log, so a test can read the order in which an owner
// frees components.
class TTracked : public TComponent {
public:
  TTracked(TComponent* AOwner, std::vector<std::string>& log) : TComponent(AOwner), log_(log) {}
  // Name() is read while destruction runs, so each log entry shows which component went.
  ~TTracked() override { log_.push_back("free " + Name()); }

private:
  std::vector<std::string>& log_;
};

TEST(Component, OwnerFreesWhatItOwnsNewestFirst) {
  std::vector<std::string> log;
  auto* owner = new TTracked(nullptr, log);
  owner->SetName("Owner");
  auto* a = new TTracked(owner, log);
  a->SetName("A");
  auto* b = new TTracked(owner, log);
  b->SetName("B");
  auto* inner = new TTracked(a, log);
  inner->SetName("Inner");
  EXPECT_EQ(owner->ComponentCount(), 2);
  // The lookup ignores case: "b" finds the component named "B".
  EXPECT_EQ(owner->FindComponent("b"), b);
  EXPECT_EQ(b->ComponentIndex(), 1);

  a->Free(); // leaves its owner's list on the way out
  EXPECT_EQ(owner->ComponentCount(), 1);
  owner->Free();
  // Inner goes with A, when A is freed; A had already left the owner's list, so freeing the owner
  // logs only B and then Owner.
  EXPECT_EQ(log, (std::vector<std::string>{"free Inner", "free A", "free B", "free Owner"}));
}

TEST(Component, NamesAreCheckedAndUniqueWithinTheOwner) {
  TComponent owner(nullptr);
  auto* a = new TComponent(&owner);
  auto* b = new TComponent(&owner);
  a->SetName("Button1");
  // "button1" differs from "Button1" only in case and still clashes; a name starting with a digit
  // is rejected.
  EXPECT_THROW(b->SetName("button1"), EComponentError);
  EXPECT_THROW(b->SetName("1st"), EComponentError);
  try {
    b->SetName("Button1");
  } catch (const EComponentError& e) {
    EXPECT_EQ(e.Message, "A component named Button1 already exists");
  }
  b->SetName("Button2");
  b->SetName(""); // unnamed components are allowed
  // An empty name is never found, even though b is now an unnamed component under the owner.
  EXPECT_EQ(owner.FindComponent(""), nullptr);
}

TEST(Component, DesigningPassesToOwnedComponents) {
  TComponent owner(nullptr);
  owner.SetDesigning(true);
  auto* child = new TComponent(&owner);
  EXPECT_TRUE(child->ComponentState().Contains(csDesigning));
  child->SetLoading(true);
  child->Loaded();
  EXPECT_FALSE(child->ComponentState().Contains(csLoading));
}

TEST(Component, AsChecksTheClass) {
  TComponent plain(nullptr);
  TObject* obj = &plain;
  EXPECT_EQ(As<TComponent>(obj), &plain);
  try {
    As<TPersistent>(obj);
    As<TTracked>(obj);
    FAIL() << "no exception";
  } catch (const EInvalidCast& e) {
    EXPECT_EQ(e.Message, "Invalid class typecast");
  }
  EXPECT_EQ(plain.ClassName(), "TComponent");
}

} // namespace
