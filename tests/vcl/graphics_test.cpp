/*
 * Checks colour conversion and the change and handle rules of TFont and TBrush against the GDI.
 * Named colours become fixed RGB values, system colours become GetSysColor results, a font raises
 * OnChange once for each real change, and a brush deletes the GDI handles it made when they are
 * replaced.
 */
#include "vcl/graphics.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

TEST(Colors, NamedAndSystemColoursReachPlainRgb) {
  EXPECT_EQ(ColorToRGB(clRed), RGB(255, 0, 0));
  EXPECT_EQ(ColorToRGB(clTeal), RGB(0, 128, 128));
  EXPECT_EQ(ColorToRGB(clBtnFace), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(ColorToRGB(clInfoBk), GetSysColor(COLOR_INFOBK));
  EXPECT_EQ(ColorToRGB(clWindowText), GetSysColor(COLOR_WINDOWTEXT));
  TColor c{};
  // Identifier lookup ignores case, and an unknown name returns false.
  ASSERT_TRUE(IdentToColor("clinfobk", c));
  EXPECT_EQ(c, clInfoBk);
  EXPECT_FALSE(IdentToColor("clPlaid", c));
  EXPECT_EQ(ColorToString(clBtnFace), "clBtnFace");
  // A colour without a name prints as $ followed by eight hex digits.
  EXPECT_EQ(ColorToString(MakeTColor(0x123456)), "$00123456");
}

TEST(Font, EveryChangeNotifiesOnceAndSizeFollowsHeight) {
  TFont font;
  int changes = 0;
  font.OnChange = [&](TObject* sender) {
    EXPECT_EQ(sender, &font);
    ++changes;
  };
  EXPECT_EQ(font.Name(), "MS Sans Serif");
  // Size and Height are two views of one value: the default height -11 reads as size 8, and
  // setting size 10 gives height -13.
  EXPECT_EQ(font.Height(), -11);
  EXPECT_EQ(font.Size(), 8);
  font.SetName("Courier New");
  font.SetColor(clRed);
  font.SetStyle({fsBold});
  font.SetSize(10);
  EXPECT_EQ(font.Height(), -13);
  EXPECT_EQ(changes, 4);
  // Setting a value equal to the current one raises no OnChange, and that includes a height equal
  // to the one the size already produced.
  font.SetColor(clRed); // no change, no notice
  font.SetHeight(-13);
  EXPECT_EQ(changes, 4);

  TFont copy;
  int copyChanges = 0;
  copy.OnChange = [&](TObject*) { ++copyChanges; };
  // Assign copies every attribute with a single notice; assigning the same attributes again gives
  // none.
  copy.Assign(&font);
  EXPECT_EQ(copyChanges, 1);
  EXPECT_EQ(copy.Name(), "Courier New");
  EXPECT_EQ(copy.Color(), clRed);
  EXPECT_TRUE(copy.Style().Contains(fsBold));
  copy.Assign(&font);
  EXPECT_EQ(copyChanges, 1);
  EXPECT_NE(copy.Handle(), nullptr);
}

TEST(Brush, ClearStyleGivesTheNullBrush) {
  TBrush brush;
  brush.SetStyle(bsClear);
  EXPECT_EQ(brush.Handle(), static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
  // Setting the colour also switches the style back to bsSolid, so the brush gets a real handle
  // again.
  brush.SetColor(clBlue); // colouring a clear brush makes it solid
  EXPECT_EQ(brush.Style(), bsSolid);
  EXPECT_NE(brush.Handle(), static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
}

// Each handle the brush made is deleted once it is replaced, also when the brush turns clear
// (a label turns its canvas brush clear after every fill: a leak there grows at each paint).
TEST(Brush, AHandleItMadeIsDeletedWhenReplaced) {
  TBrush clear;
  clear.SetStyle(bsClear);
  struct Case {
    const char* name;
    void (*turn_clear)(TBrush& brush, TBrush& clear);
  } cases[] = {
      {"style", [](TBrush& b, TBrush&) { b.SetStyle(bsClear); }},
      {"assigned", [](TBrush& b, TBrush& c) { b.Assign(&c); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBrush brush;
    brush.SetColor(clRed);
    HBRUSH solid = brush.Handle();
    // GetObjectType returns 0 once a GDI object has been deleted, so the check after turning the
    // brush clear shows the solid handle was freed. The last check shows the stock null brush
    // stays valid after the brush moves away from it.
    ASSERT_EQ(GetObjectType(solid), DWORD(OBJ_BRUSH));
    c.turn_clear(brush, clear);
    EXPECT_EQ(GetObjectType(solid), 0u);
    EXPECT_EQ(brush.Handle(), static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
    brush.SetColor(clBlue);
    EXPECT_EQ(GetObjectType(GetStockObject(NULL_BRUSH)), DWORD(OBJ_BRUSH));
  }
}

} // namespace
