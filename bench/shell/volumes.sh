# Volumes that only root can make: XFS with reflink on a loop device over a sparse image, a
# slow USB stick (tests/support/slow-stick) that reads 3 times as fast as it writes, as real
# sticks do, and a tmpfs mounted where desktops mount sticks. Sourced by scripts/bench; needs $disk, $work and
# $top. Where a volume cannot be made, skip_reason says why.

loop_devices=()
mount_points=()
stick_state=""
skip_reason=""

# make_xfs_volume NAME SIZE [MKFS.XFS OPTION...]: mounts it at $disk/NAME, sets volume.
make_xfs_volume() {
  local name=$1 size=$2 image="$disk/$1.img" device
  shift 2
  [ "$(id -u)" -eq 0 ] || { skip_reason="needs root for a loop device and a mount"; return 1; }
  command -v mkfs.xfs >/dev/null || { skip_reason="mkfs.xfs is missing"; return 1; }
  truncate -s "$size" "$image"
  mkfs.xfs -q "$@" "$image" 2>"$work/mkfs.log" ||
    { skip_reason="mkfs.xfs: $(head -n 1 "$work/mkfs.log")"; return 1; }
  device=$(losetup -f --show "$image" 2>"$work/losetup.log") ||
    { skip_reason="losetup: $(head -n 1 "$work/losetup.log")"; return 1; }
  loop_devices+=("$device")
  mkdir -p "$disk/$name"
  mount "$device" "$disk/$name" 2>"$work/mount.log" ||
    { skip_reason="mount: $(head -n 1 "$work/mount.log")"; return 1; }
  mount_points+=("$disk/$name")
  volume=$disk/$name
}

# make_stick RATE_BYTES_PER_SECOND: a slow stick mounted where desktops mount sticks; sets
# volume. Its writes would fail while $work/stick-fails exists, which the bench never makes.
make_stick() {
  local status=0
  stick_state=$work/stick
  volume=$(SLOW_STICK_READ_RATE_FACTOR=${SLOW_STICK_READ_RATE_FACTOR:-3} "$top/tests/support/slow-stick" up "$stick_state" "$1" "$work/stick-fails" \
    2>"$work/stick.log") || status=$?
  [ "$status" -eq 0 ] && return 0
  skip_reason=$(tail -n 1 "$work/stick.log")
  return 1
}

# make_media_tmpfs: a tmpfs mounted under /run/media/<user>, which the program takes for a stick
# (it hashes what it writes and reads the joined file back) while nothing waits on a device;
# sets volume.
make_media_tmpfs() {
  [ "$(id -u)" -eq 0 ] || { skip_reason="needs root to mount under /run/media"; return 1; }
  local point
  point=/run/media/$(id -un)/plyweld-bench-$$
  mkdir -p "$point"
  mount -t tmpfs -o size=3g plyweld-bench "$point" 2>"$work/mount.log" ||
    { skip_reason="mount: $(head -n 1 "$work/mount.log")"; rmdir "$point"; return 1; }
  mount_points+=("$point")
  volume=$point
}

# Bytes free to users, once the volume has written what it holds in memory.
free_bytes() {
  sync -f "$1"
  stat -f -c '%a %S' "$1" | awk '{ printf "%.0f\n", $1 * $2 }'
}

remove_volumes() {
  local point device
  [ -z "$stick_state" ] || "$top/tests/support/slow-stick" down "$stick_state" || true
  stick_state=""
  for point in "${mount_points[@]}"; do
    umount "$point" 2>/dev/null || umount -l "$point"
    rmdir "$point" 2>/dev/null || true
  done
  for device in "${loop_devices[@]}"; do losetup -d "$device" 2>/dev/null || true; done
  mount_points=()
  loop_devices=()
}
