/*
 * Builds the editor's panel and controls from constant tables and returns pointers to the ones
 * that the form works with. LayoutBuilder creates each control through the form, gives it a
 * parent, and passes it to the style functions for its look. Its steps share one EditorControls,
 * which fills up as they run, so the panel has to exist before anything is put on it and the
 * backgrounds before what lies on them. Ranges come from ParamInfo, while positions are plain
 * pixels that ScaleEditorLayout converts in a separate, later call.
 */
#include "editor/editor_layout.h"

#include <string>
#include <vector>

#include "controls/decor/vector_bevel.h"
#include "controls/decor/vector_gradient.h"
#include "controls/panels/vector_panel.h"
#include "core/base/text.h"
#include "editor/editor_look.h"
#include "editor/filter_names.h"
#include "graphics/dib/drawing_options.h"

namespace tidewell {
namespace {

using enum ParamKind;

// Where a drag rests for a moment.
enum Pause { kNever, kAtDefault, kAtZero };

// One bevel and the heading above it, which share Left and Width. Name also yields the heading's
// component name: InBevel gets InBevelLabel.
struct Section {
  const wchar_t* Name;
  const wchar_t* Heading;
  int Left;
  int Width;
  TColor Color;
};

// A knob or a slider, and its caption.
struct Wheel {
  // The caption's component name is derived from this one, and AddKnobs looks one of those
  // captions up by name.
  const wchar_t* Name;
  TBounds Bounds;
  int MoveSpeed;
  // kAtDefault turns on wwPause, kAtZero gives the wheel a list of pause steps that holds just 0,
  // and kNever does neither.
  Pause Pauses;
  const wchar_t* Caption;
  TBounds CaptionBounds;
};

// Kind picks the range, the hint and the slot in EditorControls::Knobs. RailColor reaches only
// knobs that aren't global, since StyleGlobalKnob takes no colour.
struct Knob {
  ParamKind Kind;
  Wheel Place;
  TColor RailColor = clNone;  // none: it follows the panel
};

struct Slider {
  ParamKind Kind;
  Wheel Place;
  float RulerPan;
};

// Used for the form and for the panel, which therefore covers the form completely.
constexpr TBounds kPanel{0, 0, 580, 280};
// Headings run from 69 to 87 and their sections from 87 to 274, which leaves 6 pixels of the panel
// below. AddWheel also uses the heading's top to tell header knobs from section knobs.
constexpr int kHeadingTop = 69;
constexpr int kSectionTop = 87;
constexpr int kSectionBottom = 274;
// From one bank to the next, for the enable buttons and the arrows. The tab row below is 224 wide,
// which is eight times this, so a change here needs one there.
constexpr int kBankPitch = 28;
// The seventh bank's button is skewed on one diagonal only.
constexpr TBtnCorners kSeventhBankCorners{BC_Square, BC_Skew_H, BC_Square, BC_Skew_H};

// The first and the last section are a shade darker.
constexpr TColor kOuterPlate{0x7B716A}, kOuterRail{0x898077};
constexpr TColor kInnerPlate{0x81796F}, kInnerRail{0x9B948C};

// Bounds are left, top, width and height. Ranges, defaults and hints come from kParamTable.
// clang-format off
constexpr Section kSections[] = {
    {L"InBevel",       L"IN",          8,  57, kOuterPlate},
    {L"FiltBevel",     L"FILTER",     69, 107, kInnerPlate},
    {L"FeedbackBevel", L"FEEDBACK",  180, 150, kInnerPlate},
    {L"FBFiltBevel",   L"FB FILTER", 334, 107, kInnerPlate},
    {L"GrainBevel",    L"GRAIN",     445,  66, kInnerPlate},
    {L"OutBevel",      L"OUT",       515,  57, kOuterPlate},
};

// The order of the rows decides what lies on top, not where a knob is stored: that follows from
// Kind. A kind with two rows would keep only the later control in Knobs, and a kind with no row
// here or in kSliders would leave a null pointer that EditorControls::Knob dereferences.
constexpr Knob kKnobs[] = {
    {Dry,               {L"DryWheel",     {397,  21, 40, 40},    8, kNever,     L"DRY",  {401,   8, 32, 9}}},
    {Wet,               {L"WetWheel",     {442,  21, 40, 40},    8, kNever,     L"WET",  {440,   8, 45, 9}}},
    {Input,             {L"InMulWheel",   {487,  21, 40, 40},    8, kNever,     L"IN",   {488,   8, 38, 9}}},
    {Feedback,          {L"FBMulWheel",   {531,  21, 40, 40},    8, kNever,     L"FB",   {532,   8, 38, 9}}},

    {InPan,             {L"InPanWheel",   { 14, 157, 44, 44},   16, kAtDefault, L"PAN",  { 14, 200, 44, 9}}, kOuterRail},
    {InVolume,          {L"InVolWheel",   { 14, 216, 44, 44},   16, kAtZero,    L"VOL",  { 14, 258, 44, 9}}, kOuterRail},

    {InFilterFrequency, {L"InFFreqWheel", { 75, 216, 44, 44}, 4096, kNever,     L"CUT",  { 78, 258, 38, 9}}, kInnerRail},
    {InFilterQ,         {L"InFQWheel",    {126, 216, 44, 44}, 4096, kNever,     L"RES",  {129, 258, 38, 9}}, kInnerRail},
    {InFilterGain,      {L"InFGWheel",    {126, 157, 44, 44},   16, kAtDefault, L"GAIN", {126, 200, 44, 9}}, kInnerRail},

    {FbPan,             {L"FBPanWheel",   {280, 157, 44, 44},   16, kAtDefault, L"PAN",  {280, 200, 44, 9}}, kInnerRail},
    {FbVolume,          {L"FBVolWheel",   {280, 216, 44, 44},   16, kAtZero,    L"VOL",  {283, 258, 38, 9}}, kInnerRail},

    {FbFilterFrequency, {L"FBFFreqWheel", {340, 216, 44, 44}, 4096, kNever,     L"CUT",  {343, 258, 38, 9}}, kInnerRail},
    {FbFilterQ,         {L"FBFQWheel",    {391, 216, 44, 44}, 4096, kNever,     L"RES",  {394, 258, 38, 9}}, kInnerRail},
    {FbFilterGain,      {L"FBFGWheel",    {391, 157, 44, 44},   16, kAtDefault, L"GAIN", {391, 200, 44, 9}}, kInnerRail},

    {OutPan,            {L"OutPanWheel",  {521, 157, 44, 44},   16, kAtDefault, L"PAN",  {521, 200, 44, 9}}, kOuterRail},
    {OutVolume,         {L"OutVolWheel",  {521, 216, 44, 44},   16, kAtZero,    L"VOL",  {521, 258, 44, 9}}, kOuterRail},
    {ToNext,            {L"ToNextWheel",  {521,  95, 44, 44},   16, kAtDefault, L"NEXT", {521, 139, 44, 9}}, kOuterRail},
};

// Stored in the same array as the knobs, so the handlers treat both alike.
constexpr Slider kSliders[] = {
    {Time,         {L"DelTimeWheel",      {185, 138, 27, 115}, 320, kNever,     L"TIME", {184, 258, 24, 9}}, -1},
    {TimeOffset,   {L"DelTimeOfsWheel",   {212, 138, 32, 115},  64, kAtDefault, L"OFS",  {215, 258, 23, 9}},  0},
    {FbSeparation, {L"DelStereoSepWheel", {244, 138, 28, 115},  16, kAtDefault, L"SEP",  {249, 258, 25, 9}},  1},
};

// The grain settings have no ParamKind. Their wheels are therefore kept out of kSliders, carry
// kNoParamTag and have members of their own in EditorControls.
constexpr Wheel kGrainDivision{L"GrainDivWheel",   {452, 138, 27, 115},  1, kNever,     L"DIV", {450, 258, 25, 9}};
constexpr Wheel kGrainShape   {L"GrainShapeWheel", {478, 138, 27, 115}, 16, kAtDefault, L"SH",  {482, 258, 25, 9}};
// clang-format on

// The smallest controls take the mouse a little beyond their edges.
void WidenTarget(TQuickGraphicControl& control, const TMargins& by = {3, 3, 3, 3}) {
  control.SetMargins(by);
  control.SetHotMargins(true);
}

// The limits go in first, so that the default and the value are set under the final range. Initial
// is separate from Default, and a wheel may start elsewhere than at its default.
void SetRange(TCustomWheel& wheel, const ParamInfo& info) {
  wheel.SetMinMax(info.Min, info.Max);
  wheel.SetDefaultValue(info.Default);
  wheel.SetValue(info.Initial);
}

// What is added later lies on top, for the eye and for the mouse.
class LayoutBuilder {
 public:
  explicit LayoutBuilder(TCustomForm& form) : form_(form) {}

  // AddForm and AddPanel have to come first, because Add puts its controls on SynthPanel. A second
  // call on the same form would add a second set of controls under the same names.
  EditorControls Build() {
    AddForm();
    AddPanel();
    AddSections();
    AddBanks();
    AddKnobs();
    AddSliders();
    AddFilters();
    AddDelaySwitches();
    AddOversampling();
    return controls_;
  }

 private:
  // The form creates the control, and the parent decides where it appears, with bounds relative to
  // that parent. Tag starts as kNoParamTag because 0 is a valid ParamKind and a valid bank;
  // callers that need another tag set it afterwards.
  template <class T>
  T& AddTo(TWinControl& parent, const std::wstring& name, const TBounds& bounds) {
    T& control = form_.Add<T>();
    control.Name = name;
    control.Tag = kNoParamTag;
    control.SetBoundsRect(bounds.Rect());
    control.SetParent(&parent);
    return control;
  }

  // Puts the bar in front of the hint, so callers pass the text alone. Controls made with AddTo
  // get no hint here and write the bar themselves.
  template <class T>
  T& Add(const std::wstring& name, const TBounds& bounds, const std::wstring& hint = {}) {
    T& control = AddTo<T>(*controls_.SynthPanel, name, bounds);
    if (!hint.empty()) control.Hint = L'|' + hint;
    return control;
  }

  void AddForm() {
    form_.SetBoundsRect(kPanel.Rect());
    form_.SetCaption(L"SynthForm");
    form_.SetColor(clBlack);
    form_.SetBorderIcons({});

    // These lie outside the panel, so they never show.
    for (auto* spare : {&AddTo<TVectorCheckBox>(form_, L"VectorCheckBox5", {49, 18, 22, 11}),
                        &AddTo<TVectorCheckBox>(form_, L"VectorCheckBox6", {21, 19, 22, 11})}) {
      spare->Hint = L"|Enable unit";
      ApplyFont(*spare, kCaptionFont);
    }
  }

  void AddPanel() {
    auto& panel = AddTo<TWPControlForm>(form_, L"SynthPanel", kPanel);
    panel.SetNoFlicker(true);
    panel.SetTransparent(false);
    panel.SetColor(kPanelColor);
    // Stored before the gradient is added, since Add dereferences it. As the panel's first child,
    // the gradient lies beneath everything else.
    controls_.SynthPanel = &panel;
    // Two pixels to the right, so that the panel's own colour shows at the left edge.
    Add<TVectorGradient>(L"VectorGradient1", {2, 0, 580, 280}).Tension = 0.1f;
  }

  void AddBevel(const wchar_t* name, const TBounds& bounds, TVectorBevelStyle style, TColor color) {
    auto& bevel = Add<TVectorBevel>(name, bounds);
    bevel.SetStyle(style);
    bevel.SetColor(color);
  }

  TQuickLabel& AddLabel(const std::wstring& name, const TBounds& bounds, const wchar_t* caption) {
    auto& label = Add<TQuickLabel>(name, bounds);
    label.SetCaption(caption);
    return label;
  }

  void AddSections() {
    for (const auto& [name, heading, left, width, color] : kSections) {
      // For InBevel this gives a bevel at 8, 87 of 57 by 187 and a heading at 8, 69 of 57 by 18,
      // which meet at 87 without a gap.
      AddBevel(name, {left, kSectionTop, width, kSectionBottom - kSectionTop},
               VB_PlainRoundedBottom, color);
      StyleHeading(AddLabel(LabelName(name), {left, kHeadingTop, width, kSectionTop - kHeadingTop},
                            heading));
    }
    // The rule under the header, from 8 to 572 like the row of sections. The tabs are added later
    // and end at 65, as it does, so a selected tab covers its part of the rule.
    AddBevel(L"VectorBevel6", {8, 63, 564, 2}, VB_Plain, TColor{0x473E35});
    // A bridge between two sections: FEEDBACK ends at 330 and FB FILTER starts at 334, and this
    // piece in the same colour covers 327 to 338.
    AddBevel(L"FeedbackFiltBevel", {327, 154, 11, 48}, VB_Plain, kInnerPlate);
    // Brackets over the three feedback sliders and over the two grain sliders.
    StyleBracket(AddLabel(L"RightVolWheelLine", {190, 126}, L"├───┬───┐"));
    // Both brackets are given without a width and a height, because StyleBracket makes them size
    // themselves.
    StyleBracket(AddLabel(L"QuickLabel1", {457, 126}, L"┌───┐"));
    // AddBevel returns nothing, so the bevel is found by name, which has to stay the same as in
    // kSections.
    controls_.OutBevel = static_cast<TControl*>(form_.FindComponent(L"OutBevel"));
  }

  void AddBanks() {
    auto& tabs = AddCells(L"DelaySelect", {7, 34, 224, 31}, L"Delay unit", kBankCount, 1);
    tabs.SetOptions(seCanSlide);
    ApplyFont(tabs, kBankNumberFont);
    WidenTarget(tabs, {0, 3, 0, 3});
    controls_.DelaySelect = &tabs;

    // An unpainted parent for the buttons and arrows, whose positions count from its corner: the
    // first button's 4 is 12 on the panel, above the tab that starts at 7.
    auto& strip = Add<TVectorPanel>(L"VectorPanel1", {8, 2, 223, 30});
    strip.SetStyle(psNoPaint);
    strip.SetBorderStyle(bsNone);
    strip.SetScrollerColor(kPanelColor);

    // One arrow fewer than there are banks, named after the two it joins: the first is
    // RoutingIndicator12. An arrow spans 21 to 37 and the buttons beside it 4 to 24 and 32 to 52,
    // so they overlap, and adding the buttons afterwards puts them on top. The arrows start
    // hidden.
    for (int bank = 0; bank < kBankCount - 1; ++bank) {
      const auto name = L"RoutingIndicator" + std::to_wstring(bank + 1) + std::to_wstring(bank + 2);
      auto& arrow = AddTo<TQuickLabel>(strip, name, {21 + kBankPitch * bank, 11, 16, 18});
      StyleRoutingArrow(arrow);
      arrow.Hide();
      controls_.RoutingIndicator[bank] = &arrow;
    }
    for (int bank = 0; bank < kBankCount; ++bank) {
      const auto name = L"EnableBank" + std::to_wstring(bank + 1);
      auto& button = AddTo<TVectorCheckBox>(strip, name, {4 + kBankPitch * bank, 10, 20, 20});
      StyleEnableButton(button, bank == 6 ? kSeventhBankCorners : AllCorners(BC_Skew_H));
      // The mouse handler reads the bank from here, so this has to replace the tag that AddTo set.
      button.Tag = bank;
      button.Hint = L"|^dEnable unit (Right-click to solo)";
      controls_.EnableBank[bank] = &button;
    }
  }

  template <class T>
  T& AddWheel(const Wheel& place, const ParamInfo& info, const std::wstring& hintCodes = {}) {
    // The dry knob, at 21, is above the headings and gets the header's text colour; the input pan,
    // at 157, gets the sections'.
    const bool inHeader = place.Bounds.Y < kHeadingTop;
    StyleCaption(AddLabel(LabelName(place.Name), place.CaptionBounds, place.Caption),
                 inHeader ? kHeaderTextColor : kSectionTextColor);

    T& wheel = Add<T>(place.Name, place.Bounds, hintCodes + FromUtf8(info.Name));
    wheel.MoveSpeed = place.MoveSpeed;
    wheel.SetOptions(TWheelOptions().With(wwPause, place.Pauses == kAtDefault));
    SetRange(wheel, info);
    // The volume wheels rest at 0 itself, whatever their default is.
    if (place.Pauses == kAtZero) wheel.SetPauseSteps({0});
    return wheel;
  }

  template <class T>
  T& AddParameter(ParamKind kind, const Wheel& place) {
    T& wheel = AddWheel<T>(place, InfoOf(kind), L"^b^a");
    // Extends the options that AddWheel set; a fresh set would lose wwPause.
    wheel.SetOptions(wheel.Options().With(wwSmoothing));
    // The tag leads from a control to its parameter, and the slot in Knobs from a parameter to its
    // control. Both come from the same number and have to agree.
    wheel.Tag = static_cast<int>(kind);
    controls_.Knobs[wheel.Tag] = &wheel;
    return wheel;
  }

  void AddKnobs() {
    for (const auto& [kind, place, railColor] : kKnobs) {
      auto& knob = AddParameter<TVectorWheel>(kind, place);
      IsGlobal(kind) ? StyleGlobalKnob(knob) : StyleBankKnob(knob, railColor);
      // The automatic colours follow the parent's, which was set before the style asked for them.
      knob.Perform(CM_PARENTCOLORCHANGED);
    }
    // The caption is created inside AddWheel, which returns only the wheel, so it is looked up
    // once the loop has added it.
    controls_.ToNextWheelLabel = static_cast<TControl*>(form_.FindComponent(L"ToNextWheelLabel"));
  }

  void AddSliders() {
    for (const auto& [kind, place, rulerPan] : kSliders) {
      StyleSlider(AddParameter<TVectorSlider>(kind, place), rulerPan);
    }
    // These follow the loop because it fills the slot and because StyleSlider sets a hot side of
    // its own, which would overwrite the 8.
    controls_.Knob(Time).SetSlowMotionDiv(40);  // fine enough for single ticks
    controls_.Knob(Time).SetHotSideY(8);

    auto& division =
        AddWheel<TVectorSlider>(kGrainDivision, {"Grain division", 0, kMaxGrainDivision});
    auto& shape = AddWheel<TVectorSlider>(kGrainShape, {"Grain shape", -kUnity, kUnity});
    // Only the shape is smoothed. The division counts in whole numbers, with 0 shown as "Off".
    shape.SetOptions(shape.Options().With(wwSmoothing));
    StyleSlider(division, -1);
    StyleSlider(shape, 1);
    controls_.GrainDivWheel = &division;
    controls_.GrainShapeWheel = &shape;
  }

  TPaintBoxSelector& AddCells(const std::wstring& name, const TBounds& bounds,
                              const std::wstring& hint, int columns, int rows) {
    auto& cells = Add<TPaintBoxSelector>(name, bounds, hint);
    cells.SetNumCols(columns);
    cells.SetNumRows(rows);
    cells.SetDefaultValue(0);
    cells.SetTransparent(true);
    cells.SetNoFlicker(false);  // the panel paints it into its own bitmap
    return cells;
  }

  // The choice of stages lies at the right end of the type's box.
  FilterControls AddFilter(const std::wstring& prefix, const std::wstring& title, TPoint corner,
                           int tag) {
    // The prefix names both controls: InF gives InFTypeSelect and InFModeSelect.
    auto& type = Add<TVectorDigiWheel>(prefix + L"TypeSelect", {corner.X, corner.Y, 95, 17},
                                       L"^d" + title + L" type");
    StyleFilterTypeWheel(type);
    type.SetOptions({wwCentered, wwIncMode, wwNoVisSmoothing});
    type.MoveSpeed = 2;
    type.OnGetText = FBFTypeSelectGetText;
    SetRange(type, {.Max = kFilterTypeCount - 1, .Default = static_cast<int>(FilterType::Peaking)});

    // Covers 48 to 94 of the type box's 95 pixels and 13 of its 17 rows, 2 below the top. It is
    // added second so that it lies above the box and gets the mouse there.
    auto& mode = AddCells(prefix + L"ModeSelect", {corner.X + 48, corner.Y + 2, 46, 13},
                          title + L" mode", 3, 1);
    mode.Hints = {L"single", L"dual", L"triple"};
    ApplyFont(mode, kFilterFont);
    WidenTarget(mode);

    // Both parts of a filter share the tag, so one handler can tell from either of them which
    // filter to name in the hint.
    type.Tag = mode.Tag = tag;
    return {&type, &mode};
  }

  void AddFilters() {
    controls_.InFilter = AddFilter(L"InF", L"Input filter", {75, 99}, kNoParamTag);
    controls_.FbFilter = AddFilter(L"FBF", L"Feedback filter", {340, 98}, kFbFilterTag);
    // Copied, changed and set again, so that the rest of the look from StyleFilterTypeWheel is
    // kept.
    TDigiWheelLook simple = controls_.FbFilter.TypeSelect->Look();
    simple.Style = VDWS_Simple;
    controls_.FbFilter.TypeSelect->SetLook(simple);

    auto& post = Add<TVectorCheckBox>(L"InFPostBtn", {79, 169, 35, 46}, L"Pre / post delay");
    StyleSwitch(post);
    TButtonLook look = post.Look();
    look.TextAlign = ttaBottom;
    post.SetLook(look);
    post.SetCaption(L"POST");
    ApplyFont(post, kCaptionFont, kSectionTextColor);
    controls_.InFPostBtn = &post;
  }

  void AddDelaySwitches() {
    auto& modes = AddCells(L"DelModeSelect", {222, 90, 104, 34}, L"Feedback mode", 2, 2);
    // In the order of DelayMode, like the names that the cell painter draws.
    modes.Hints = {L"off", L"normal", L"inverted", L"ping-pong"};
    ApplyFont(modes, kCaptionFont, kDimTextColor);
    controls_.DelModeSelect = &modes;

    auto& firstEcho =
        Add<TQuickBtn>(L"PostFirstBtn", {188, 92, 13, 13}, L"Process / leave first echo");
    StylePaintedSwitch(firstEcho);
    WidenTarget(firstEcho);
    controls_.PostFirstBtn = &firstEcho;

    auto& tempo = Add<TQuickBtn>(L"DelTempoBtn", {190, 110, 9, 11}, L"Tempo-based time");
    StylePaintedSwitch(tempo);
    // Has to come after StylePaintedSwitch, which sets FS_Transparent on its way through
    // StyleToggle.
    tempo.SetStyle(FS_VectorTransparent);
    tempo.SetDown(true);  // a new bank follows the tempo
    ApplyFont(tempo, kTempoFont, TColor{0x49453F});
    WidenTarget(tempo);
    controls_.DelTempoBtn = &tempo;
  }

  void AddOversampling() {
    auto& button = Add<TVectorCheckBox>(L"OversampleBtn", {314, 31, 82, 21},
                                        L"2x oversampling (mainly for filters)");
    StyleSwitch(button);
    button.SetCaption(L"OVERSAMPLE");
    ApplyFont(button, kOversampleFont, kHeaderTextColor);
    controls_.OversampleBtn = &button;
  }

  // One side has to be a std::wstring, as two plain character pointers can't be added.
  static std::wstring LabelName(const wchar_t* subject) { return subject + std::wstring(L"Label"); }

  // Serves both filters, despite its name. The wheel shows the short name, whereas the hint after
  // a change uses the long one.
  static void FBFTypeSelectGetText(TComponent& /*sender*/, int type, std::wstring& text) {
    text = kFilterNames.at(type).Short;
  }

  TCustomForm& form_;
  EditorControls controls_;
};

}  // namespace

// The builder is gone after this line, but the controls belong to the form, so the returned
// pointers last as long as the form keeps them.
EditorControls BuildEditorLayout(TCustomForm& form) { return LayoutBuilder(form).Build(); }

// Apart from the two spare check boxes, every control of the layout sits on this panel or on the
// strip inside it.
void ScaleEditorLayout(const EditorControls& controls) {
  ApplyMainDispMetrics(*controls.SynthPanel);
}

}  // namespace tidewell
