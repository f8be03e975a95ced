/*
 * Checks how a row of purchase buttons shows a list of prices: SetPrices matches prices to buttons
 * by currency, hides buttons without a price and compares the rest with the balances it is given.
 * Most of it is one table-driven test, where a case holds the prices, the balances and the
 * expected look of five buttons. The remaining tests use the same fixture for repeated calls on
 * one panel, for clicks and for the call without balances. The order in which the fixture adds its
 * buttons ties the expected lists to the panel's indices.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/config/CurrencyConfig.h"
#include "engine/ui/Canvas.h"
#include "ui/purchase/PurchaseButton.h"
#include "ui/purchase/PurchaseButtonsPanel.h"

namespace {

using core::config::CurrencyType;
using core::config::PriceConfig;
using engine::Color;
using ui::purchase::GearsPurchaseButton;
using ui::purchase::PurchaseButton;
using ui::purchase::PurchaseButtonsPanel;

// Neither colour is white, which the table test expects on a background that was left alone, so
// the three outcomes can be told apart.
const Color kEnough = Color::Green();
const Color kShort = Color::Red();

// Creates a new currency config for each price. Two prices of one currency are therefore separate
// objects that agree only in Type, and matching has to go by type.
PriceConfig Price(CurrencyType type, float amount) {
    auto currency = std::make_shared<core::config::CurrencyConfig>();
    currency->Type = type;
    return PriceConfig(currency, amount);
}

// What one button shows after SetPrices; an empty label means "not shown".
struct Shown {
    // False by default, so an empty Shown stands for a hidden button, and the other fields are
    // then not compared.
    bool visible = false;
    std::string label;
    // The table fills these fields by position: {true, "3/10", true, false} means visible, short
    // of currency and not clickable. The flags are all bool, so a changed order would still
    // compile and silently alter the cases.
    bool notEnoughColour = false;
    bool interactable = true;
    // The store's text changes the label only: the background keeps its colour.
    bool colourUntouched = false;
};

struct PriceRowCase {
    std::string name;
    std::vector<PriceConfig> prices;
    // Passes a null pointer instead of the list, which is a different input from an empty list.
    bool nullPrices = false;
    // A currency missing from the map counts as a balance of 0.
    std::map<CurrencyType, float> balances;
    float adsWatched = 0.0f;
    // Text for the Yan button, shown unchanged; without it the button falls back to the truncated
    // amount.
    std::optional<std::string> donatePrice;
    // Soft, hard, Yan, gears, Ad.
    std::vector<Shown> expected;
};

// A row of soft, hard, Yan, gears and Ad buttons, as the designer data lay it out.
void PrintTo(const PriceRowCase& c, std::ostream* os) { *os << c.name; }

// Serves both TEST_P and TEST_F. The plain tests must not call GetParam, since no parameter exists
// for them.
class PriceRowTest : public ::testing::TestWithParam<PriceRowCase> {
protected:
    void SetUp() override {
        panel_ = &canvas_.Root().AddWidget<PurchaseButtonsPanel>();
        // This order sets the indices: soft 0, hard 1, Yan 2, gears 3, Ad 4. The expected lists
        // and the direct ButtonAt calls below rely on it.
        for (CurrencyType type : {CurrencyType::SoftCurrency, CurrencyType::HardCurrency, CurrencyType::Yan,
                                  CurrencyType::Gears, CurrencyType::Ad}) {
            auto& element = canvas_.Root().AddChild(std::string(core::config::ToName(type)));
            // Gears gets the derived button. Both branches yield a reference to the base, so the
            // setup that follows is shared and no widget is copied.
            PurchaseButton& button = type == CurrencyType::Gears
                                         ? static_cast<PurchaseButton&>(element.AddWidget<GearsPurchaseButton>())
                                         : element.AddWidget<PurchaseButton>();
            button.CurrencyType = type;
            button.EnoughCurrencyColor = kEnough;
            button.NotEnoughCurrencyColor = kShort;
            button.Bind(&element.AddWidget<engine::ui::Button>(), &element.AddWidget<engine::ui::Image>(),
                        &element.AddChild("Label").AddWidget<engine::ui::Text>());
            // The cast back is valid because the same condition chose the derived type above.
            if (type == CurrencyType::Gears) {
                static_cast<GearsPurchaseButton&>(button).BindPanels(&element.AddChild("Short"),
                                                                     &element.AddChild("Enough"));
            }
            panel_->AddButton(&button);
        }
    }

    engine::ui::Canvas canvas_;
    PurchaseButtonsPanel* panel_ = nullptr;
};

TEST_P(PriceRowTest, ShowsEachCurrencysFirstPrice) {
    const PriceRowCase& c = GetParam();
    PurchaseButtonsPanel::Balance balance = [&c](CurrencyType type) {
        auto it = c.balances.find(type);
        return it == c.balances.end() ? 0.0f : it->second;
    };
    panel_->SetPrices(c.nullPrices ? nullptr : &c.prices, balance, c.adsWatched, c.donatePrice);
    // Stops the test on a length mismatch, since the loop uses one index for both the expected
    // list and the panel.
    ASSERT_EQ(c.expected.size(), panel_->ButtonCount());
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        const PurchaseButton& button = *panel_->ButtonAt(i);
        const Shown& want = c.expected[i];
        const std::string which = std::string(core::config::ToName(button.CurrencyType));
        EXPECT_EQ(button.Owner().ActiveSelf(), want.visible) << which;
        // A hidden button's label and colour are not compared, as they don't show.
        if (!want.visible) continue;
        EXPECT_EQ(button.Text()->GetText(), want.label) << which;
        // An untouched background is tested first and wins over the other flag; otherwise the flag
        // picks between the short and the enough colour.
        const Color colour = want.colourUntouched ? Color::White() : want.notEnoughColour ? kShort : kEnough;
        EXPECT_EQ(button.ButtonBackground()->GetColor(), colour) << which;
        EXPECT_EQ(button.Button()->Interactable(), want.interactable) << which;
    }
}

const Shown kHidden{};

// A balance of 800 covers a price of 500, while 1 watched ad of 3 is short. 1499.9 against 1500 is
// short, although both would read 1500 when rounded; an equal balance is enough. Truncation goes
// towards zero, so -2.9 reads "-2". Infinity and 1e30 show "0" but still count as unaffordable.
// NaN also shows "0" yet is not short, which fits a less-than comparison that is false for NaN.
// Gears at 3 of 10 show "3/10" and refuse clicks; at 10 of 10 the label is empty.
INSTANTIATE_TEST_SUITE_P(
    Rows, PriceRowTest,
    ::testing::Values(
        PriceRowCase{"SoftAndAdShownHardHidden",
                     {Price(CurrencyType::SoftCurrency, 500), Price(CurrencyType::Ad, 3)},
                     false,
                     {{CurrencyType::SoftCurrency, 800}},
                     1,
                     std::nullopt,
                     {{true, "500"}, kHidden, kHidden, kHidden, {true, "3", true}}},
        PriceRowCase{"OneShortOfThePriceIsNotEnoughAndEqualIsEnough",
                     {Price(CurrencyType::SoftCurrency, 1500), Price(CurrencyType::HardCurrency, 1500)},
                     false,
                     {{CurrencyType::SoftCurrency, 1499.9f}, {CurrencyType::HardCurrency, 1500}},
                     0,
                     std::nullopt,
                     {{true, "1500", true}, {true, "1500", false}, kHidden, kHidden, kHidden}},
        PriceRowCase{"PricesAreTruncated",
                     {Price(CurrencyType::SoftCurrency, 2.9f), Price(CurrencyType::HardCurrency, -2.9f)},
                     false,
                     {{CurrencyType::SoftCurrency, 5}, {CurrencyType::HardCurrency, 5}},
                     0,
                     std::nullopt,
                     {{true, "2"}, {true, "-2"}, kHidden, kHidden, kHidden}},
        PriceRowCase{"NonFiniteAndHugePricesShowZero",
                     {Price(CurrencyType::SoftCurrency, std::numeric_limits<float>::infinity()),
                      Price(CurrencyType::HardCurrency, 1e30f), Price(CurrencyType::Ad, std::nanf(""))},
                     false,
                     {},
                     0,
                     std::nullopt,
                     {{true, "0", true}, {true, "0", true}, kHidden, kHidden, {true, "0", false}}},
        PriceRowCase{"GearsShortShowOwnedOfNeededAndRefuseClicks",
                     {Price(CurrencyType::Gears, 10)},
                     false,
                     {{CurrencyType::Gears, 3}},
                     0,
                     std::nullopt,
                     {kHidden, kHidden, kHidden, {true, "3/10", true, false}, kHidden}},
        PriceRowCase{"GearsEnoughAreInteractable",
                     {Price(CurrencyType::Gears, 10)},
                     false,
                     {{CurrencyType::Gears, 10}},
                     0,
                     std::nullopt,
                     {kHidden, kHidden, kHidden, {true, "", false, true}, kHidden}},
        PriceRowCase{"YanShowsTheStoreTextAsItIs",
                     {Price(CurrencyType::Yan, 4.99f)},
                     false,
                     {},
                     0,
                     std::string("4,99 €"),
                     {kHidden, kHidden, {true, "4,99 €", false, true, true}, kHidden, kHidden}},
        PriceRowCase{"YanWithoutStoreTextShowsTheAmount",
                     {Price(CurrencyType::Yan, 4.99f)},
                     false,
                     {},
                     0,
                     std::nullopt,
                     {kHidden, kHidden, {true, "4", true}, kHidden, kHidden}},
        PriceRowCase{"TwoPricesOfOneCurrencyShowTheFirst",
                     {Price(CurrencyType::SoftCurrency, 7), Price(CurrencyType::SoftCurrency, 9)},
                     false,
                     {{CurrencyType::SoftCurrency, 100}},
                     0,
                     std::nullopt,
                     {{true, "7"}, kHidden, kHidden, kHidden, kHidden}},
        PriceRowCase{"NullPricesHideTheRow", {}, true, {}, 0, std::nullopt,
                     {kHidden, kHidden, kHidden, kHidden, kHidden}}),
    [](const ::testing::TestParamInfo<PriceRowCase>& info) { return info.param.name; });

TEST_F(PriceRowTest, GearsButtonTurnsInteractableAgainOnceEarned) {
    std::vector<PriceConfig> prices{Price(CurrencyType::Gears, 10)};
    // The balance function ignores its argument and gives 3 for every currency, which is below the
    // price of 10.
    panel_->SetPrices(&prices, [](CurrencyType) { return 3.0f; }, 0, std::nullopt);
    PurchaseButton& gears = *panel_->ButtonAt(3);
    EXPECT_FALSE(gears.Button()->Interactable());
    EXPECT_TRUE(gears.Owner().Find("Short")->ActiveSelf());
    // The same panel is priced again with 12 of 10, so this call has to undo what the first one
    // did: enable the button, hide one panel and show the other.
    panel_->SetPrices(&prices, [](CurrencyType) { return 12.0f; }, 0, std::nullopt);
    EXPECT_TRUE(gears.Button()->Interactable());
    EXPECT_FALSE(gears.Owner().Find("Short")->ActiveSelf());
    EXPECT_TRUE(gears.Owner().Find("Enough")->ActiveSelf());
}

TEST_F(PriceRowTest, ClicksReachTheOwnerWithTheButtonAndShortBalanceStillClicks) {
    std::vector<PriceConfig> prices{Price(CurrencyType::SoftCurrency, 100)};
    // With 0 of 100 the soft button is short but stays clickable, unlike gears, so the click still
    // reaches whoever listens to the panel.
    panel_->SetPrices(&prices, [](CurrencyType) { return 0.0f; }, 0, std::nullopt);
    std::vector<CurrencyType> clicked;
    // The list is declared before the connection and so outlives it, which matters because the
    // handler writes to it by reference.
    auto connection = panel_->PurchaseButtonClick.Connect([&](PurchaseButton& b) { clicked.push_back(b.CurrencyType); });
    PurchaseButton& soft = *panel_->ButtonAt(0);
    EXPECT_TRUE(soft.Button()->Interactable()) << "the owner reports the shortfall";
    soft.Button()->onClick();
    EXPECT_EQ(clicked, (std::vector<CurrencyType>{CurrencyType::SoftCurrency}));
}

TEST_F(PriceRowTest, PlainPricesShowNumbersWithoutColours) {
    std::vector<PriceConfig> prices{Price(CurrencyType::HardCurrency, 12.7f)};
    // The call without balances: 12.7 is cut to "12", and the soft button, having no price, is
    // hidden. A null list then hides the hard button that was showing.
    panel_->SetPrices(&prices);
    EXPECT_FALSE(panel_->ButtonAt(0)->Owner().ActiveSelf());
    EXPECT_EQ(panel_->ButtonAt(1)->Text()->GetText(), "12");
    panel_->SetPrices(nullptr);
    EXPECT_FALSE(panel_->ButtonAt(1)->Owner().ActiveSelf());
}

}  // namespace
