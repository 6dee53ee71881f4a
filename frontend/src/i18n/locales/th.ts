import type { EnglishBase, EnglishExtra, EnglishGame } from "./en";
import type { SameKeys } from "../types";

const base = {} satisfies SameKeys<EnglishBase>;

const extra = {
  sidebar: {
    app_name: "Zorv",
    beta: "เบต้า",
    app_subtitle: "เครื่องมือวิเคราะห์ Slay the Spire 2",
    expand: "ขยายแถบด้านข้าง",
    collapse: "ย่อแถบด้านข้าง",
    new: "ใหม่",
    more: "เพิ่มเติม",
    syncing: "กำลังซิงค์ {{current}}/{{total}}",
    discord: "Discord",
    env_portable: "แบบพกพา",
    nav_history: "ประวัติ",
    nav_my_statistics: "สถิติของฉัน",
    nav_global_statistics: "สถิติรวม",
    nav_account: "บัญชี",
    nav_settings: "การตั้งค่า",
    nav_achievements: "ความสำเร็จ",
  },
  tray: {
    close_title: "ปิด Zorv หรือไม่?",
    minimize: "ย่อไปที่ถาดระบบ",
    quit: "ออก",
    remember: "จดจำตัวเลือกของฉัน",
    minimize_to_taskbar: "ย่อหน้าต่าง",
  },
  toast: {
    new_run_detected: "ตรวจพบการเล่นใหม่!",
  },
  error_boundary: {
    title: "เกิดข้อผิดพลาดบางอย่าง",
    description: "เกิดข้อผิดพลาดที่ไม่คาดคิด โปรดส่งออกบันทึกด้านล่างก่อนเริ่มใหม่เพื่อช่วยวิเคราะห์ปัญหา",
    export_logs: "ส่งออกบันทึก",
    restart: "เริ่มใหม่",
  },
  settings: {
    export_logs_success: "ส่งออกบันทึกสำเร็จ",
    export_logs_error: "ส่งออกบันทึกไม่สำเร็จ",
    export_logs_empty: "ไม่มีบันทึกให้ส่งออก",
  },
  stats_page: {
    tab_run: "การเล่น",
    tab_cards: "การ์ด",
    tab_relics: "เรลิกและยา",
    tab_ancients: "โบราณ",
  },
  loader: {
    initializing: "กำลังเริ่มต้น...",
    error_title: "ข้อผิดพลาดในการเริ่มต้น",
  },
} satisfies SameKeys<EnglishExtra>;

const game = {
  card_type: {
    attack: "โจมตี",
    skill: "สกิล",
    power: "พลัง",
    status: "สถานะ",
    curse: "คำสาป",
    quest: "ภารกิจ",
    unknown: "ไม่ทราบ",
  },
} satisfies SameKeys<EnglishGame>;

export const th = { base, extra, achievements: {}, errors: {}, game };
