// The tree view wrapper's members that pack and unpack item records.
#include <afxcmn.h>

#include <gtest/gtest.h>

namespace {

// Checks that the tree view wrapper passes text, data, images and state to the control and back
// unchanged. The fixture creates a real tree inside a popup parent, and the single test builds one
// root with two children, reads and changes them, then empties the tree. Its steps build on each
// other, so the order matters.
class TreeCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "tree parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr));
    ASSERT_TRUE(tree.CreateEx(WS_EX_NOPARENTNOTIFY, WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS, CRect(0, 0, 200, 200),
                              &parent, 0x7EEE));
  }
  // Destroying the parent destroys the child tree with it.
  void TearDown() override { parent.DestroyWindow(); }
  CWnd parent;
  CTreeCtrl tree;
};

TEST_F(TreeCtrlTest, ItemsKeepTextDataImagesAndState) {
  HTREEITEM editor = tree.InsertItem("Editor");
  HTREEITEM fonts = tree.InsertItem("Fonts", 1, 2, editor);
  const CString longText('c', 300);  // longer than the first read buffer
  HTREEITEM colors = tree.InsertItem(longText, editor);
  ASSERT_NE(editor, nullptr);
  ASSERT_NE(fonts, nullptr);
  ASSERT_NE(colors, nullptr);

  EXPECT_EQ(tree.GetCount(), 3u);
  EXPECT_EQ(tree.GetRootItem(), editor);
  // Items are inserted last by default, so the children keep the order of the calls: fonts, then
  // colors.
  EXPECT_EQ(tree.GetChildItem(editor), fonts);
  EXPECT_EQ(tree.GetNextSiblingItem(fonts), colors);
  EXPECT_EQ(tree.GetPrevSiblingItem(colors), fonts);
  EXPECT_EQ(tree.GetParentItem(colors), editor);
  EXPECT_TRUE(tree.ItemHasChildren(editor));
  EXPECT_FALSE(tree.ItemHasChildren(fonts));

  EXPECT_EQ(tree.GetItemText(fonts), "Fonts");
  EXPECT_EQ(tree.GetItemText(colors), longText);
  EXPECT_TRUE(tree.SetItemText(fonts, "Typefaces"));
  EXPECT_EQ(tree.GetItemText(fonts), "Typefaces");

  EXPECT_TRUE(tree.SetItemData(colors, 7));
  EXPECT_EQ(tree.GetItemData(colors), 7u);
  // Neither is an index used here, so a call that left them unwritten would show.
  int image = -5, selected = -5;
  EXPECT_TRUE(tree.GetItemImage(fonts, image, selected));
  EXPECT_EQ(image, 1);
  EXPECT_EQ(selected, 2);
  EXPECT_TRUE(tree.SetItemImage(fonts, 3, 4));
  EXPECT_TRUE(tree.GetItemImage(fonts, image, selected));
  EXPECT_EQ(image, 3);
  EXPECT_EQ(selected, 4);

  EXPECT_TRUE(tree.Expand(editor, TVE_EXPAND));
  EXPECT_EQ(tree.GetItemState(editor, TVIS_EXPANDED), static_cast<UINT>(TVIS_EXPANDED));
  EXPECT_TRUE(tree.SelectItem(colors));
  EXPECT_EQ(tree.GetSelectedItem(), colors);

  EXPECT_TRUE(tree.DeleteAllItems());
  EXPECT_EQ(tree.GetCount(), 0u);
  // The handle is stale once the items are gone, and the wrapper must answer with an empty string.
  EXPECT_EQ(tree.GetItemText(colors), "");
}

}  // namespace
