# A throw-away Vietnamese input method for the tests: fcitx5 with Unikey
# (Telex) under a private home and a private session bus, on the X display
# the test runs on. Sourced after lib.sh.
#
#   ime_start [--wayland]     private home, session bus, fcitx5 with Unikey;
#                             with --wayland it is also the input method of
#                             the Wayland compositor in WAYLAND_DISPLAY
#   ime_client_env            the environment a Qt client needs to use it
#   ime_wait_client NAME      until NAME's input context has Unikey active
#   ime_word KEYS LABEL [HOW] types KEYS and checks that the place LABEL
#                             shows with its disc (client area at cx, cy;
#                             pictures in maps)
#   ime_stop                  ends everything ime_start started
#
# Keys are sent with ime_keys and ime_tap_control, through XTest; a test on
# another window system defines its own.
#
# Needs fcitx5, fcitx5-unikey, fcitx5-frontend-qt6, dbus-daemon, dbus-bin.

IME_DIR=
IME_PIDS=()

_ime_wait_for() { # SECONDS CMD...: polls CMD every 50 ms
    local deadline=$(($(date +%s%3N) + $1 * 1000))
    shift
    until "$@" >/dev/null 2>&1; do
        [ "$(date +%s%3N)" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

_ime_home() {
    export HOME="$IME_DIR/home"
    export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
    export XDG_CACHE_HOME="$HOME/.cache" XDG_STATE_HOME="$HOME/.local/state"
    # System-wide settings (/etc/xdg/fcitx5) stay out of it.
    export XDG_CONFIG_DIRS="$IME_DIR/xdg"
    mkdir -p "$XDG_CONFIG_HOME/fcitx5/conf" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME" \
        "$XDG_CONFIG_DIRS"
    # keyboard-us is the inactive input method, Unikey the active one, and
    # every new input context starts active, so no trigger key is needed.
    cat >"$XDG_CONFIG_HOME/fcitx5/profile" <<'PROFILE'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=unikey

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=unikey
Layout=

[GroupOrder]
0=Default
PROFILE
    # No hotkeys: the defaults (a bare Shift tap, Control+space) would
    # switch back to plain keys if a test pressed them.
    {
        for k in TriggerKeys AltTriggerKeys EnumerateForwardKeys EnumerateBackwardKeys \
            EnumerateGroupForwardKeys EnumerateGroupBackwardKeys ActivateKeys DeactivateKeys TogglePreedit; do
            printf '[Hotkey/%s]\n\n' "$k"
        done
        printf '%s\n' '[Behavior]' ActiveByDefault=True ShareInputState=No PreeditEnabledByDefault=True \
            ShowInputMethodInformation=False showInputMethodInformationWhenFocusIn=False \
            ShowFirstInputMethodInformation=False PreloadInputMethod=True
    } >"$XDG_CONFIG_HOME/fcitx5/config"
    # Unikey's own defaults, written out so a package update cannot change
    # what the keys compose.
    printf '%s\n' InputMethod=Telex OutputCharset=Unicode SpellCheck=True Macro=True ProcessWAtBegin=True \
        AutoNonVnRestore=True ModernStyle=False FreeMarking=True SurroundingText=True DisplayUnderline=True \
        >"$XDG_CONFIG_HOME/fcitx5/conf/unikey.conf"
}

# A bus of its own with no service directories, so nothing is started on
# demand behind the test's back and outlives it.
_ime_bus() {
    cat >"$IME_DIR/bus.conf" <<BUS
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$IME_DIR/bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
BUS
    dbus-daemon --config-file="$IME_DIR/bus.conf" --nofork --nopidfile >"$IME_DIR/dbus.log" 2>&1 &
    IME_PIDS+=($!)
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$IME_DIR/bus"
    _ime_wait_for 15 dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.GetId
}

_ime_dbus() { # DEST PATH METHOD ARGS...
    dbus-send --session --print-reply --dest="$1" "$2" "$3" "${@:4}" 2>/dev/null
}
_ime_fcitx_up() {
    _ime_dbus org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner \
        string:org.fcitx.Fcitx5 | grep -q 'boolean true'
}
# An answer means the Unikey engine is loaded and takes keys.
_ime_unikey_up() {
    _ime_dbus org.fcitx.Fcitx5 /controller org.fcitx.Fcitx.Controller1.GetConfig \
        string:fcitx://config/inputmethod/unikey | grep -q '"InputMethod"'
}

ime_start() {
    local wayland=wayland,waylandim,
    [ "${1:-}" = --wayland ] && wayland=
    IME_DIR=$(mktemp -d)
    _ime_home
    _ime_bus || return 1
    fcitx5 -D --disable=${wayland}kimpanel,notificationitem,notifications,clipboard,fcitx4frontend,ibusfrontend,xim,quickphrase,unicode,imselector,emoji,spell,classicui \
        >"$IME_DIR/fcitx5.log" 2>&1 &
    IME_PIDS+=($!)
    _ime_wait_for 20 _ime_fcitx_up && _ime_wait_for 20 _ime_unikey_up
}

ime_client_env() {
    export QT_IM_MODULE=fcitx QT_QPA_PLATFORM=xcb XMODIFIERS=@im=fcitx GTK_IM_MODULE=fcitx
    unset QT_IM_MODULES WAYLAND_DISPLAY
}

# The client's input context as fcitx5 lists it, e.g.
#   IC [...] program:tracuu frontend:dbus cap:6000800072 focus:1
_ime_ic() {
    _ime_dbus org.fcitx.Fcitx5 /controller org.fcitx.Fcitx.Controller1.DebugInfo | grep -E "program:$1 " | head -n 1
}
_ime_ic_ready() { _ime_ic "$1" | grep -Eq 'cap:[1-9a-f]'; }
_ime_active() {
    [[ $(_ime_ic "$1") == *focus:1* ]] && [ "$(fcitx5-remote -n 2>/dev/null)" = unikey ] &&
        [ "$(fcitx5-remote 2>/dev/null)" = 2 ]
}

# Keys sent before the client's input context is usable bypass the input
# method: the Qt plugin sets the context's capabilities only once it has
# its reply, and about one start in four it misses the first focus-in, so
# a bare Control tap (bound to nothing) makes it focus the context.
ime_wait_client() {
    _ime_wait_for 20 _ime_ic_ready "$1" || return 1
    [[ $(_ime_ic "$1") == *focus:1* ]] || ime_tap_control
    _ime_wait_for 20 _ime_active "$1"
}

# The bare Control tap on the test's display (a Wayland test redefines it).
ime_tap_control() { xdotool key Control_L; }
ime_keys() { xdotool key --delay 40 "$@"; }

ime_word() {
    local keys=$1 place=$2 how=${3:+, $3} row
    row=$(row_of "$place") || { failed "$keys: $place is not a place"; return; }
    # shellcheck disable=SC2086
    ime_keys $keys
    if eventually place_shown_at "$cx" "$cy" "$maps" "$row"; then
        pass "$keys: $place$how"
    else
        failed "$keys: no disc on $place$how (${PLACE_REGION[$row]} at ${PLACE_LEFT[$row]}, ${PLACE_TOP[$row]})"
    fi
    sleep 0.6 # the next word starts a new prefix
}

ime_stop() {
    local pid
    for pid in "${IME_PIDS[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in "${IME_PIDS[@]}"; do wait "$pid" 2>/dev/null; done
    IME_PIDS=()
    [ -n "$IME_DIR" ] && rm -rf "$IME_DIR"
    IME_DIR=
}
