/*
 * Builds one row of Chinese conversion choices, restores them from QSettings, and saves them again
 * on every change. Items are added before the stored indices are restored, so rememberedIndex can
 * check them against each list's count. Signals are connected only after restoring, so loading the
 * settings does not write them straight back. options() turns each combo's current row into an
 * entry of its table (ChineseVariants, ToneStyles, UmlautStyles, PinyinFormats), so each combo's
 * rows must stay in table order.
 */
#include "ui/common/ChineseOptionsBar.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSettings>

#include "ui/common/QtText.hpp"

namespace xf::ui {

namespace {

// clang-format off
constexpr const char* kVariantKey  = "chinese/variant";
// Combos are stored as row indices, not values, so reordering a table changes what a saved index
// means.
constexpr const char* kFullKey     = "chinese/fullPinyin";
constexpr const char* kTonesKey    = "chinese/tones";
constexpr const char* kUmlautKey   = "chinese/umlaut";
constexpr const char* kSandhiKey   = "chinese/sandhi";
constexpr const char* kFormatKey   = "chinese/pinyinFormat";
// clang-format on

QComboBox* makeChoice(const char* name, const QString& tip, QWidget* parent) {
    // AdjustToContents widens the combo to fit its longest item.
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setToolTip(tip);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return combo;
}

// The remembered index of a list, or 0 when none (or one out of range) is remembered.
int rememberedIndex(const QSettings& settings, const char* key, int count) {
    // A missing key or a non-number gives 0. With count 3, a stored 5 or -1 falls back to 0.
    const int index = settings.value(QLatin1String(key), 0).toInt();
    return (index >= 0 && index < count) ? index : 0;
}

}  // namespace

ChineseOptionsBar::ChineseOptionsBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ChineseOptions"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    variant_ = makeChoice("CboVariant", QStringLiteral("简体转繁、繁体转简使用的繁体标准"), this);
    for (const auto& info : ChineseVariants) variant_->addItem(qs(info.label));
    auto* variantLabel = new QLabel(QStringLiteral("繁体标准(&R)："), this);
    variantLabel->setBuddy(variant_);

    fullPinyin_ = new QCheckBox(QStringLiteral("完整拼音(&Y)"), this);
    fullPinyin_->setObjectName(QStringLiteral("ChkFullPinyin"));
    fullPinyin_->setToolTip(
        QStringLiteral("汉字转拼音、汉字首字母：所有汉字（含扩展区）带声调，多音字按词语读；不选时为经典的一级汉字拼音"));
    tones_ = makeChoice("CboTones", QStringLiteral("完整拼音的声调写法"), this);
    for (const auto& info : ToneStyles) tones_->addItem(qs(info.label));
    umlaut_ = makeChoice("CboUmlaut", QStringLiteral("数字声调或不标声调时 ü 的写法"), this);
    // Unlike the other lists, the ü list shows each style's letters field rather than a label.
    for (const auto& info : UmlautStyles) umlaut_->addItem(qs(info.letters));
    sandhi_ = new QCheckBox(QStringLiteral("连读变调"), this);
    sandhi_->setObjectName(QStringLiteral("ChkSandhi"));
    sandhi_->setToolTip(QStringLiteral("完整拼音中“一”“不”按连读变调（一直 yì zhí，不对 bú duì）；不选时为本调"));
    format_ = makeChoice("CboPinyinFormat", QStringLiteral("完整拼音的写法：拼音加空格、网页注音（<ruby>）或网址"), this);
    for (const auto& info : PinyinFormats) format_->addItem(qs(info.label));

    layout->addWidget(variantLabel);
    layout->addWidget(variant_);
    layout->addSpacing(8);
    layout->addWidget(fullPinyin_);
    layout->addWidget(tones_);
    layout->addWidget(umlaut_);
    layout->addWidget(sandhi_);
    layout->addWidget(format_);
    layout->addStretch(1);

    const QSettings settings;
    variant_->setCurrentIndex(rememberedIndex(settings, kVariantKey, variant_->count()));
    fullPinyin_->setChecked(settings.value(QLatin1String(kFullKey), false).toBool());
    tones_->setCurrentIndex(rememberedIndex(settings, kTonesKey, tones_->count()));
    umlaut_->setCurrentIndex(rememberedIndex(settings, kUmlautKey, umlaut_->count()));
    // Without a saved value, full pinyin starts off and sandhi starts on.
    sandhi_->setChecked(settings.value(QLatin1String(kSandhiKey), true).toBool());
    format_->setCurrentIndex(rememberedIndex(settings, kFormatKey, format_->count()));
    // Sets the enabled states for the restored values before any signal can do it.
    updateEnabled();

    for (QComboBox* combo : {variant_, tones_, umlaut_, format_})
        connect(combo, &QComboBox::currentIndexChanged, this, [this] {
            updateEnabled();
            save();
        });
    for (QCheckBox* box : {fullPinyin_, sandhi_})
        connect(box, &QCheckBox::toggled, this, [this] {
            updateEnabled();
            save();
        });
}

ChineseOptions ChineseOptionsBar::options() const {
    ChineseOptions options;
    // Each row index picks the table entry at that position, which holds because each combo was
    // filled from its table in order.
    options.variant = ChineseVariants[variant_->currentIndex()].variant;
    options.fullPinyin = fullPinyin_->isChecked();
    options.pinyin.tones = ToneStyles[tones_->currentIndex()].style;
    options.pinyin.umlaut = UmlautStyles[umlaut_->currentIndex()].style;
    options.pinyin.sandhi = sandhi_->isChecked();
    options.format = PinyinFormats[format_->currentIndex()].output;
    return options;
}

void ChineseOptionsBar::save() const {
    QSettings settings;
    // Every change writes the whole set, so the stored options always come from the same moment.
    settings.setValue(QLatin1String(kVariantKey), variant_->currentIndex());
    settings.setValue(QLatin1String(kFullKey), fullPinyin_->isChecked());
    settings.setValue(QLatin1String(kTonesKey), tones_->currentIndex());
    settings.setValue(QLatin1String(kUmlautKey), umlaut_->currentIndex());
    settings.setValue(QLatin1String(kSandhiKey), sandhi_->isChecked());
    settings.setValue(QLatin1String(kFormatKey), format_->currentIndex());
}

// The styles matter only to full pinyin, and the ü style only to Latin letters without tone marks.
void ChineseOptionsBar::updateEnabled() {
    tones_->setEnabled(fullPinyin_->isChecked());
    // The tone style is taken from options(), so the ü check uses the same table lookup that the
    // conversion will use.
    const ToneStyle tones = options().pinyin.tones;
    // For example, with full pinyin checked and ToneStyle::Numbers chosen, ü is enabled; with any
    // other tone style than Numbers or None, it is greyed out.
    umlaut_->setEnabled(fullPinyin_->isChecked() && (tones == ToneStyle::Numbers || tones == ToneStyle::None));
    sandhi_->setEnabled(fullPinyin_->isChecked());
    format_->setEnabled(fullPinyin_->isChecked());
}

}  // namespace xf::ui
