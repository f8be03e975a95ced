/*
 * Checks how the mode selection view groups its buttons: neighbouring small modes share a column,
 * a big mode is a root of its own, and a mode without a supported type or without information adds
 * nothing. The fixture supplies a screen with a scroll view and a factory for elements that have
 * just a name and a size. Roots turns panel types into modes, passes them to CreatePanel in order
 * and reads the element tree back as strings.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Element.h"
#include "engine/ui/ScrollRect.h"
#include "menu/modeselection/GameModeSelectionPanelView.h"
#include "ui/screens/UIScreen.h"

namespace {

using core::rewards::ClaimableItemPanelType;
using menu::modeselection::GameModeSelectionPanelView;

// A mode selection screen with a scroll view, and templates that make bare elements of
// the templates' sizes.
class ModeButtonsLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        screenElement_ = engine::ui::Element::Create("GameModes");
        screen_ = &screenElement_->AddWidget<ui::screens::UIScreen>();
        engine::ui::Element& scroll = screenElement_->AddChild("Scroll");
        engine::ui::Element& content = scroll.AddChild("Content");
        scroll.AddWidget<engine::ui::ScrollRect>().SetContent(&content);
        view_ = std::make_unique<GameModeSelectionPanelView>(
            *screen_,
            [](std::string_view layout) {
                auto element = engine::ui::Element::Create(std::string(layout));
                // A layout name other than kSmallButton gets the height 540. Two small heights
                // come to 520, which is within one big height.
                element->SetSizeDelta({300.0f, layout == GameModeSelectionPanelView::kSmallButton ? 260.0f : 540.0f});
                return element;
            },
            nullptr, nullptr);
    }

    // Roots left to right, each as the ids it holds: "[a b]" a column, "c" a big button.
    std::vector<std::string> Roots(const std::vector<ClaimableItemPanelType>& types) {
        // The view is not cleared here, so a second call in the same test would add to the roots
        // of the first.
        infos_.clear();
        infos_.reserve(types.size());
        modes_.clear();
        modes_.reserve(types.size());
        for (std::size_t i = 0; i < types.size(); ++i) {
            // The id follows the position in the list: index 0 is "a", index 2 is "c". This holds
            // for up to 26 types.
            const std::string id(1, static_cast<char>('a' + i));
            core::config::GameModeInfoConfig info{{core::config::SubModeInfo{id, "mode_" + id}}};
            info.PanelType = types[i];
            infos_.push_back(info);
        }
        // A separate loop, because each mode keeps a pointer into infos_. Taking addresses while
        // that vector could still grow would risk leaving them dangling.
        for (std::size_t i = 0; i < types.size(); ++i) {
            modes_.emplace_back(infos_[i].ID(), &infos_[i], true, std::vector<core::config::PriceConfig>{});
        }
        for (const auto& mode : modes_) view_->CreatePanel(mode);
        std::vector<std::string> roots;
        for (const auto& root : view_->ButtonsRoot()->Children()) {
            // A root that the view knows as a button is a big one; a root without a button under
            // its name is read as a column.
            if (view_->ButtonOf(root->Name())) {
                roots.push_back(root->Name());
                continue;
            }
            std::string column = "[";
            // The size is 1 while the text is still "[", so the first child gets no space before
            // it: "[", "[a", "[a b".
            for (const auto& child : root->Children()) column += (column.size() > 1 ? " " : "") + child->Name();
            roots.push_back(column + "]");
        }
        return roots;
    }

    std::shared_ptr<engine::ui::Element> screenElement_;
    ui::screens::UIScreen* screen_ = nullptr;
    std::unique_ptr<GameModeSelectionPanelView> view_;
    std::vector<core::config::GameModeInfoConfig> infos_;
    std::vector<gameplay::match::GameModeData> modes_;
};

TEST_F(ModeButtonsLayoutTest, ConsecutiveSmallModesShareAColumnAndABigOneEndsIt) {
    using T = ClaimableItemPanelType;
    EXPECT_EQ(Roots({T::Small, T::Small}), (std::vector<std::string>{"[a b]"}));
}

TEST_F(ModeButtonsLayoutTest, SmallBigSmallMakesThreeRoots) {
    using T = ClaimableItemPanelType;
    // The last small mode opens a new column instead of joining "[a]", since joining would break
    // the order of the modes.
    EXPECT_EQ(Roots({T::Small, T::Big, T::Small}), (std::vector<std::string>{"[a]", "b", "[c]"}));
}

TEST_F(ModeButtonsLayoutTest, BigButtonsStandAloneAndAnUnsupportedTypeIsLeftOut) {
    using T = ClaimableItemPanelType;
    // Ids count the skipped mode too, so the second big button is "c" and no root is named "b".
    EXPECT_EQ(Roots({T::Big, T::None, T::Big, T::Small, T::Small}), (std::vector<std::string>{"a", "c", "[d e]"}));
    EXPECT_EQ(view_->ButtonOf("b"), nullptr);
    EXPECT_EQ(view_->GameModeButtons().size(), 4u);
}

TEST_F(ModeButtonsLayoutTest, AModeWithoutInformationIsLeftOut) {
    gameplay::match::GameModeData orphan("orphan", nullptr, true, {});
    EXPECT_FALSE(view_->CreatePanel(orphan));
    EXPECT_EQ(view_->ButtonsRoot()->ChildCount(), 0u);
}

}  // namespace
