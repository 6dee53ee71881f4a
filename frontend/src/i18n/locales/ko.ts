import type { EnglishBase, EnglishExtra, EnglishGame } from "./en";
import type { SameKeys } from "../types";

const base = {} satisfies SameKeys<EnglishBase>;

const extra = {
  sidebar: {
    app_name: "Zorv",
    beta: "베타",
    app_subtitle: "Slay the Spire 2 분석",
    expand: "사이드바 펼치기",
    collapse: "사이드바 접기",
    new: "신규",
    more: "더 보기",
    syncing: "동기화 중 {{current}}/{{total}}",
    discord: "Discord",
    env_portable: "포터블",
    nav_history: "기록",
    nav_my_statistics: "내 통계",
    nav_global_statistics: "전체 통계",
    nav_account: "계정",
    nav_settings: "설정",
    nav_achievements: "업적",
  },
  tray: {
    close_title: "Zorv를 닫으시겠습니까?",
    minimize: "트레이로 최소화",
    quit: "종료",
    remember: "선택 기억하기",
    minimize_to_taskbar: "최소화",
  },
  toast: {
    new_run_detected: "새 런이 감지되었습니다!",
  },
  error_boundary: {
    title: "문제가 발생했습니다",
    description: "예기치 않은 오류가 발생했습니다. 문제 진단에 도움이 되도록 다시 시작하기 전에 아래에서 로그를 내보내 주세요.",
    export_logs: "로그 내보내기",
    restart: "다시 시작",
  },
  settings: {
    export_logs_success: "로그를 내보냈습니다",
    export_logs_error: "로그를 내보내지 못했습니다",
    export_logs_empty: "내보낼 로그가 없습니다",
  },
  stats_page: {
    tab_run: "런",
    tab_cards: "카드",
    tab_relics: "유물 및 포션",
    tab_ancients: "고대의 존재",
  },
  loader: {
    initializing: "초기화 중...",
    error_title: "초기화 오류",
  },
} satisfies SameKeys<EnglishExtra>;

const game = {
  card_type: {
    attack: "공격",
    skill: "스킬",
    power: "파워",
    status: "상태이상",
    curse: "저주",
    quest: "퀘스트",
    unknown: "알 수 없음",
  },
} satisfies SameKeys<EnglishGame>;

export const ko = { base, extra, achievements: {}, errors: {}, game };
