export { AttachmentPreview, type AttachmentPreviewProps } from "./AttachmentPreview";
export { Avatar } from "./Avatar";
export { avatarLetter } from "./avatarLetter";
export { Button, type ButtonKind, type ButtonProps } from "./Button";
export { ConfirmDialog, type ConfirmDialogProps } from "./ConfirmDialog";
export { type CoreDataState, CoreDataCell } from "./coreData";
export { Dialog, type DialogProps } from "./Dialog";
export { EmptyRow, type EmptyRowProps } from "./EmptyRow";
export { FailedChanges, FailedChangesProvider, type ReportFailure, useReportFailure } from "./FailedChanges";
export { type FailedChange, failureText, MAX_FAILURES, withFailure } from "./failedChanges";
export { FormDialog, type FormDialogProps } from "./FormDialog";
export { IconButton, type IconButtonProps } from "./IconButton";
export { Meter, type MeterProps } from "./Meter";
export { meterPercent } from "./meterPercent";
export { Notice, type NoticeProps, type NoticeTone } from "./Notice";
export {
  type CustomPeriodNames,
  FROM_TO_NAMES,
  PeriodControl,
  type PeriodControlProps,
  START_END_NAMES,
} from "./PeriodControl";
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
export { type Choice, Select, SelectField, type SelectFieldProps, type SelectProps } from "./SelectField";
export { type BadgeTone, StatCard, type StatCardProps, type StatTone } from "./StatCard";
export { chartClass, chartCursorClass, chartTipClass, chartTipLineClass, chartTipTitleClass } from "./chart";
export { numClass, stickyHeadClass, tableClass } from "./table";
export { TextField, type TextFieldProps } from "./TextField";
export { type CoreData, type CoreDataOptions, useCoreData } from "./useCoreData";
export { useDismiss } from "./useDismiss";
export { type VirtualRows, type VirtualRowsOptions, useVirtualRows } from "./useVirtualRows";
export { ShowMore, SpacerRow } from "./VirtualRowParts";
export { showMoreText, shownCount, shownToReach, spacerHeights, type VirtualSpan } from "./virtualRows";
