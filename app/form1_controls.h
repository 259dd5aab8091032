// The names of the main window's controls, written once. The program names
// a control only through these constants, so a mistyped name does not
// compile (a window ignores a name it does not have).
#pragma once

namespace form1 {

// The parameters of the computation.
inline constexpr const char* yearBox = "Text1";
inline constexpr const char* altitudeBox = "Text2";
inline constexpr const char* townBox = "Text3";
inline constexpr const char* longitudeBox = "Text4";
inline constexpr const char* latitudeBox = "Text5";
inline constexpr const char* timeZoneBox = "Text6";
inline constexpr const char* summertimeNo = "Option1";
inline constexpr const char* summertimeYes = "Option2";
inline constexpr const char* summertimeIndividual = "Option3";
inline constexpr const char* driverList = "combo1";

// The explanation buttons beside the parameters, and the two at the top.
inline constexpr const char* yearExplanation = "Command3";
inline constexpr const char* altitudeExplanation = "Command4";
inline constexpr const char* summertimeExplanation = "Command5";
inline constexpr const char* townExplanation = "Command18";
inline constexpr const char* longitudeExplanation = "Command19";
inline constexpr const char* latitudeExplanation = "Command20";
inline constexpr const char* timeZoneExplanation = "Command21";
inline constexpr const char* informationButton = "Command1";
inline constexpr const char* copyrightButton = "command2";

// The status box and the labels over the command columns.
inline constexpr const char* statusBox = "Picture1";
inline constexpr const char* timeTableLabel = "Label1";
inline constexpr const char* disketteLabel = "Label2";
inline constexpr const char* extrasLabel = "Label3";

// The commands.
inline constexpr const char* calculateButton = "Command7";
inline constexpr const char* printButton = "Command8";
inline constexpr const char* calcPrintButton = "Command9";
inline constexpr const char* screenButton = "Command15";
inline constexpr const char* seekButton = "Command10";
inline constexpr const char* saveButton = "Command11";
inline constexpr const char* changeButton = "Command12";
inline constexpr const char* showButton = "Command13";
inline constexpr const char* exitButton = "Command17";
inline constexpr const char* helpButton = "Command16";
inline constexpr const char* listButton = "Command14";

}  // namespace form1
