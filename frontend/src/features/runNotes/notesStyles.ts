/** Text styles shared by the rendered notes and the editor's text area. */
export const NOTES_TEXT_CLASS = [
  "text-sm",
  "[&_h1]:text-lg [&_h1]:font-semibold [&_h1]:text-gray-200",
  "[&_h2]:text-base [&_h2]:font-semibold [&_h2]:text-gray-200",
  "[&_h3]:text-sm [&_h3]:font-semibold [&_h3]:text-gray-200",
  "[&_p]:leading-relaxed [&_p]:text-gray-400 [&_li]:leading-relaxed [&_li]:text-gray-400",
  "[&_ul]:list-disc [&_ul]:pl-5 [&_ol]:list-decimal [&_ol]:pl-5",
  "[&_a]:text-blue-400 [&_a]:no-underline [&_a:hover]:underline",
  "[&_strong]:text-gray-200",
  "[&_blockquote]:border-l-2 [&_blockquote]:border-gray-600 [&_blockquote]:pl-3",
  "[&_:not(pre)>code]:rounded [&_:not(pre)>code]:bg-amber-500/10 [&_:not(pre)>code]:px-1 [&_:not(pre)>code]:text-amber-300",
  "[&_pre]:rounded [&_pre]:border [&_pre]:border-gray-700 [&_pre]:bg-gray-950 [&_pre]:p-2",
  "space-y-2",
].join(" ");
