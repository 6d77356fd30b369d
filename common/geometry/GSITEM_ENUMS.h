// Enumerations of other subsystems that the item interface passes through without reading them.
// They are declared here with a fixed underlying type so that the item base need not include the
// subsystems that own them; each owner defines its enum with the same ": int" (a mismatch is a
// compile error wherever both are seen, never a silent difference).
#pragma once

enum qvRating : int;
enum qvSectionTrack : int;
enum qvPatternUse : int;
enum qv3DCoord : int;
enum qvImage : int;
enum qvPtDomain : int;
enum qvMedia : int;
enum qvStaff : int;
enum qvFloatingBox : int;
enum qvInstrStyle : int;
enum qvMouseAction : int;
enum qvItemBBox : int;
enum qvItemChange : int;
enum qvStepSign : int;
enum qvOrganizeColumn : int;
enum qvNote : int;
enum qvChangeHandling : int;
enum qvDegree : int;
enum qvOctave : int;
enum qvAccidental : int;
enum qvMinorBias : int;
enum qvConstraint : int;
enum qvChordInstrument : int;
enum qvTextElement : int;
enum qvChordNotation : int;
enum qvInstrument : int;
enum qvFrameMesh : int;
enum qvAxisPlane : int;
enum qvDrawingShape : int;
enum qvPathPart : int;
enum qvDrawingFill : int;
enum qvSlideUserTex : int;
enum qvDragHandle : int;
enum qvPreview : int;
enum qvMetaData : int;
enum qvGeoDrawMode : int;
enum qvIOVertex : int;
enum qvChannelOp : int;
enum qvDrawingArrange : int;
enum qvMovieResolution : int;

// Change kinds that every item can report (qvItemChange runs 0 to 25).
constexpr int QV_ITEMCHANGE_COUNT = 26;
