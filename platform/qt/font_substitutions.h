#pragma once
// The Windows face names the program stores ("ＭＳ ゴシック", "ＭＳＰ ゴシック") mapped to installed
// Japanese fonts. Names stay stored as given; only drawing and measuring see the substitutes.
namespace plat {

// Installs the substitutions once (idempotent). Needs a QGuiApplication.
void installFontSubstitutions();

}  // namespace plat
