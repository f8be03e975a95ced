/*
 * Builds a popup by hand on a bare canvas and drives it through its chained calls: Show starts a
 * fresh popup, the setters fill header and message, and the Add calls hand out button slots.
 * Results are read back from the widgets themselves, as label text, image colour and active flags.
 * Clicks are made by raising a button's event directly, so no input system or frame update is
 * involved. Each test gets its own canvas and popup from the fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "ui/popup/PopupPanelView.h"

namespace {

using core::config::CurrencyType;
using core::localization::LocalizedString;
using engine::Color;
using ui::popup::PopupPanelButtonView;
using ui::popup::PopupPanelCurrencyButtonView;
using ui::popup::PopupPanelView;

// Only the second entry is the bare word. The others carry a language prefix, so a label showing
// any of them would fail the comparisons with plain English text.
LocalizedString Text(const std::string& en) { return {"ru " + en, en, "de " + en, "fr " + en}; }

// A popup with two plain slots and soft, hard and gears slots.
class PopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& root = canvas_.Root().AddChild("Popup");
        popup_ = &root.AddWidget<PopupPanelView>();
        // The header, button and cancel colours differ from one another, so a colour check can
        // tell which default was applied.
        popup_->DefaultHeaderColor = Color::Blue();
        popup_->DefaultHeaderTextColor = Color::White();
        popup_->DefaultButtonColor = Color::Green();
        popup_->CancelButtonColor = Color::Gray();
        popup_->OkButtonText = Text("OK");
        popup_->CancelButtonText = Text("Cancel");
        auto& header = root.AddChild("Header");
        auto& headerImages = header.AddWidget<ui::views::CompositeImage>();
        // Kept as a member because the reset test reads the header colour from this image, one of
        // the two in the composite.
        headerLeft_ = &header.AddChild("Left").AddWidget<engine::ui::Image>();
        headerImages.AddImage(headerLeft_);
        headerImages.AddImage(&header.AddChild("Right").AddWidget<engine::ui::Image>());
        auto& headerText = header.AddChild("Title").AddWidget<engine::ui::Text>();
        auto& headerLocalized = header.Find("Title")->AddWidget<ui::views::LocalizedText>();
        headerLocalized.Bind(&headerText, nullptr);
        popup_->BindHeader(&headerImages, &headerLocalized);
        auto& message = root.AddChild("Message");
        message.AddWidget<engine::ui::Text>();
        popup_->BindMessage(&message.AddWidget<ui::views::LocalizedText>());
        for (int i = 0; i < 2; ++i) {
            // Slots are handed to the popup and to plain_ in the same order, so plain_[i] is the
            // slot the popup fills as number i.
            auto& slot = root.AddChild("Button" + std::to_string(i));
            auto& view = slot.AddWidget<PopupPanelButtonView>();
            Bind(view, slot);
            popup_->AddButtonSlot(&view);
            plain_.push_back(&view);
        }
        // Fixes the indices of currency_: 0 is soft, 1 is hard and 2 is gears. Ad has no slot
        // here, and the test for currencies without a slot depends on that.
        for (CurrencyType type : {CurrencyType::SoftCurrency, CurrencyType::HardCurrency, CurrencyType::Gears}) {
            auto& slot = root.AddChild(std::string(core::config::ToName(type)));
            auto& view = slot.AddWidget<PopupPanelCurrencyButtonView>();
            Bind(view, slot);
            view.BindCounter(std::make_shared<core::menuservices::CurrencyCounterView>(type),
                             &slot.AddChild("Count").AddWidget<engine::ui::Text>());
            popup_->AddCurrencyButtonSlot(&view);
            currency_.push_back(&view);
        }
    }
    // Puts the button and background on the slot element itself and the text on a child, so hiding
    // the slot element hides all of them. LabelOf later reads the text through the LocalizedText
    // added here.
    static void Bind(PopupPanelButtonView& view, engine::ui::Element& slot) {
        auto& labelElement = slot.AddChild("Label");
        labelElement.AddWidget<engine::ui::Text>();
        view.Bind(&slot.AddWidget<engine::ui::Button>(), &slot.AddWidget<engine::ui::Image>(),
                  &labelElement.AddWidget<ui::views::LocalizedText>());
    }
    static std::string LabelOf(PopupPanelButtonView& slot) { return slot.Label()->Label()->GetText(); }
    std::string Header() const { return canvas_.Find("Popup/Header/Title")->GetWidget<engine::ui::Text>()->GetText(); }
    // Raises the event without looking at whether the slot is visible, which lets tests click
    // hidden slots to show that no old callback is left in them.
    void Click(PopupPanelButtonView& slot) { slot.Button()->onClick(); }

    // The raw pointers below refer to widgets in this canvas's tree and must not be used after it
    // is gone.
    engine::ui::Canvas canvas_;
    PopupPanelView* popup_ = nullptr;
    engine::ui::Image* headerLeft_ = nullptr;
    std::vector<PopupPanelButtonView*> plain_;
    std::vector<PopupPanelCurrencyButtonView*> currency_;
};

TEST_F(PopupTest, SellQuestionShowsTheGroupedCountRunsOnlyTheSellCallbackAndCancelCloses) {
    int sold = 0;
    // 1200 is shown as "1.200", with a dot between the thousands. The currency button goes to the
    // slot of its currency and takes no plain slot, so Cancel still lands in plain slot 0.
    popup_->Show()
        .SetHeaderText(Text("Sell the car?"))
        .AddCurrencyButton([&] { ++sold; }, Text("Sell"), 1200.0f, CurrencyType::SoftCurrency)
        .AddCancelButton();
    EXPECT_EQ(Header(), "Sell the car?");
    EXPECT_TRUE(currency_[0]->Owner().ActiveSelf());
    EXPECT_EQ(LabelOf(*currency_[0]), "Sell");
    EXPECT_EQ(currency_[0]->Owner().Find("Count")->GetWidget<engine::ui::Text>()->GetText(), "1.200");
    EXPECT_FALSE(currency_[1]->Owner().ActiveSelf());
    EXPECT_TRUE(plain_[0]->Owner().ActiveSelf());
    EXPECT_EQ(LabelOf(*plain_[0]), "Cancel");
    EXPECT_EQ(plain_[0]->BackgroundImage()->GetColor(), Color::Gray());
    EXPECT_FALSE(plain_[1]->Owner().ActiveSelf());

    Click(*currency_[0]);
    EXPECT_EQ(sold, 1);
    EXPECT_TRUE(popup_->IsShown()) << "a click does not close by itself";
    // Cancel closes the popup, and the count staying at 1 shows that it does not run the sell
    // callback as well.
    Click(*plain_[0]);
    EXPECT_EQ(sold, 1);
    EXPECT_FALSE(popup_->IsShown());
}

TEST_F(PopupTest, ShowResetsEverythingButTheHeaderText) {
    popup_->Show().SetHeaderText(Text("First")).SetHeaderColor(Color::Red()).SetMessageText(Text("Hello"));
    popup_->AddButton([] {}, Text("A")).AddButton([] {}, Text("B"));
    // Called while the popup is still open, so the reset does not depend on closing first. The
    // header goes from red back to the default blue, the message is hidden and the last index
    // returns to -1.
    popup_->Show();
    EXPECT_EQ(Header(), "First");
    EXPECT_EQ(headerLeft_->GetColor(), Color::Blue());
    EXPECT_FALSE(canvas_.Find("Popup/Message")->ActiveSelf());
    EXPECT_FALSE(plain_[0]->Owner().ActiveSelf());
    EXPECT_FALSE(plain_[1]->Owner().ActiveSelf());
    EXPECT_EQ(popup_->LastActiveButtonIndex(), -1);
    Click(*plain_[0]);  // its callback was cleared
}

TEST_F(PopupTest, ASecondShowHoldsOnlyItsOwnButtonsInTheFirstSlots) {
    std::vector<std::string> ran;
    popup_->Show().AddButton([&] { ran.push_back("store"); }, Text("Store")).AddOkButton();
    // This overload sets its own background, hence red instead of the default green. Filling
    // starts again at slot 0, so "Retry" replaces "Store".
    popup_->Show().AddButton([&] { ran.push_back("retry"); }, Color::Red(), Text("Retry"));
    EXPECT_EQ(LabelOf(*plain_[0]), "Retry");
    EXPECT_EQ(plain_[0]->BackgroundImage()->GetColor(), Color::Red());
    EXPECT_FALSE(plain_[1]->Owner().ActiveSelf());
    // Slot 1 held OK in the first popup and is hidden now. Clicking it must add nothing to the
    // list, and slot 0 must run "retry" without "store".
    Click(*plain_[1]);
    Click(*plain_[0]);
    EXPECT_EQ(ran, (std::vector<std::string>{"retry"}));
}

TEST_F(PopupTest, OkRunsOnlyItsOwnCallbackAndSlotsFollowTheOrderOfAdding) {
    int custom = 0;
    popup_->Show().AddButton([&] { ++custom; }, Text("Custom")).AddOkButton();
    EXPECT_EQ(LabelOf(*plain_[0]), "Custom");
    EXPECT_EQ(LabelOf(*plain_[1]), "OK");
    EXPECT_EQ(plain_[1]->BackgroundImage()->GetColor(), Color::Green());
    // OK closes the popup by itself, with no callback given, and leaves the custom button's
    // counter at 0.
    Click(*plain_[1]);
    EXPECT_EQ(custom, 0);
    EXPECT_FALSE(popup_->IsShown());
}

TEST_F(PopupTest, ButtonsBeyondTheSlotsAndCurrenciesWithoutASlotAreLeftOut) {
    int third = 0;
    popup_->Show()
        .AddButton([] {}, Text("A"))
        .AddButton([] {}, Text("B"))
        .AddButton([&] { ++third; }, Text("C"))
        .AddCurrencyButton([] {}, Text("Pay"), 5, CurrencyType::Ad);
    // Two slots take A and B. C finds none left, so the index stays at 1 and slot 1 keeps "B"
    // instead of being overwritten.
    EXPECT_EQ(popup_->LastActiveButtonIndex(), 1);
    EXPECT_EQ(LabelOf(*plain_[1]), "B");
    for (auto* slot : currency_) EXPECT_FALSE(slot->Owner().ActiveSelf());
}

TEST_F(PopupTest, CountsBeyondRangeShowZeroAndTheSameCurrencyRefillsItsSlot) {
    // Both calls ask for gears, which has one slot, so the second overwrites label and count. The
    // fraction is cut off, not rounded: 999.9 gives "999".
    popup_->Show()
        .AddCurrencyButton([] {}, Text("One"), 3e30f, CurrencyType::Gears)
        .AddCurrencyButton([] {}, Text("Two"), 999.9f, CurrencyType::Gears);
    EXPECT_EQ(LabelOf(*currency_[2]), "Two");
    EXPECT_EQ(currency_[2]->Owner().Find("Count")->GetWidget<engine::ui::Text>()->GetText(), "999");
    // Repeats the huge count alone, since the call above hid its result: 3e30 is far beyond the
    // integer range and is shown as "0".
    popup_->Show().AddCurrencyButton([] {}, Text("Huge"), 3e30f, CurrencyType::Gears);
    EXPECT_EQ(currency_[2]->Owner().Find("Count")->GetWidget<engine::ui::Text>()->GetText(), "0");
}

}  // namespace
