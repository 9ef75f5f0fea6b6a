// The library's classes when memory runs out while they are made: whichever allocation of a
// constructor fails, the std::bad_alloc reaches the caller and nothing made on the way is left
// behind.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>

#include "support/failing_allocation.h"
#include "vcl/canvas.h"
#include "vcl/extctrls.h"
#include "vcl/stdctrls.h"
#include "vcl_fixture.h"

namespace {

class ConstructionMemory : public VclTest {};

// Makes an object with each of its allocations failing in turn, from the first on, until one
// making succeeds; the object is freed again by the deleter `make` returns with it.
void ExpectNothingLeftBehind(const std::function<std::shared_ptr<void>()>& make) {
  make(); // whatever is made once and kept (class tables, stock objects) is made now
  for (long after = 0;; ++after) {
    SCOPED_TRACE(testing::Message() << "allocation " << after << " fails");
    const long blocks = failing_allocation::BlocksHeld();
    bool failed = false;
    {
      std::shared_ptr<void> made;
      {
        failing_allocation::Scope fail(after);
        try {
          made = make();
        } catch (const std::bad_alloc&) {
        }
        failed = failing_allocation::Disarm();
      }
      EXPECT_EQ(made == nullptr, failed);
    }
    EXPECT_EQ(failing_allocation::BlocksHeld(), blocks) << "nothing made is left behind";
    if (!failed) break;
  }
}

template <class T> std::shared_ptr<void> Control() {
  return std::shared_ptr<T>(new T(nullptr));
}

TEST_F(ConstructionMemory, AClassThatCannotBeMadeLeavesNothingBehind) {
  const struct {
    const char* Name;
    std::function<std::shared_ptr<void>()> Make;
  } classes[] = {
      {"TCanvas", [] { return std::shared_ptr<void>(std::make_shared<TCanvas>()); }},
      {"TLabel", Control<TLabel>},
      {"TImage", Control<TImage>},
      {"TButton", Control<TButton>},
      {"TCheckBox", Control<TCheckBox>},
      {"TRadioButton", Control<TRadioButton>},
      {"TEdit", Control<TEdit>},
      {"TListBox", Control<TListBox>},
      {"TStaticText", Control<TStaticText>},
      {"TCustomControl", Control<TCustomControl>},
      {"TForm", Control<TForm>},
  };
  for (const auto& c : classes) {
    SCOPED_TRACE(c.Name);
    ExpectNothingLeftBehind(c.Make);
  }
}

} // namespace
