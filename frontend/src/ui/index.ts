export { Avatar } from "./Avatar";
export { avatarLetter } from "./avatarLetter";
export { Button, type ButtonKind, type ButtonProps } from "./Button";
export { Dialog, type DialogProps } from "./Dialog";
export { EmptyRow, type EmptyRowProps } from "./EmptyRow";
export { FormDialog, type FormDialogProps } from "./FormDialog";
export { IconButton, type IconButtonProps } from "./IconButton";
export { Meter, type MeterProps } from "./Meter";
export { meterPercent } from "./meterPercent";
export { RecencyPicker, type RecencyPickerProps } from "./RecencyPicker";
export {
  MORE_STEP,
  type PopupPlacement,
  type RecencyChoice,
  type RecencyEntry,
  type RecencyList,
  initialCount,
  isRecent,
  orderByLastUse,
  popupPlacement,
  recencyList,
} from "./recency";
export { ScreenHeader, type ScreenHeaderProps } from "./ScreenHeader";
export { SectionPanel, type SectionPanelProps } from "./SectionPanel";
export { SegmentedChoice, type SegmentedChoiceProps, type SegmentedOption } from "./SegmentedChoice";
export { StatCard, type StatCardProps, type StatTone } from "./StatCard";
export { numClass, tableClass } from "./table";
export { useDismiss } from "./useDismiss";
